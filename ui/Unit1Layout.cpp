// The window description: every component with its geometry, font and
// settings. Sizes are logical pixels; Qt scales them on dense screens.

#include "ui/Unit1.h"

#include "ui/Accessibility.h"
#include "ui/ErrorBox.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QScreen>

using namespace velto;

namespace {

// The family itself where it is installed, else DejaVu Sans, which has the
// same wide digits. Verdana and Tahoma are seldom installed on Linux, and a
// font naming a missing family costs a fallback search each time it is
// matched; asked once per family, every font names one that is there. Looked
// up in the list of installed families: QFontDatabase::hasFamily would first
// ask fontconfig what the name stands for, a match that costs the start-up a
// millisecond for each family.
QString installedFamily(const QString &family)
{
    static QHash<QString, QString> resolved;
    auto it = resolved.constFind(family);
    if (it == resolved.constEnd())
        it = resolved.insert(family, QFontDatabase::families().contains(family, Qt::CaseInsensitive)
                                         ? family
                                         : QStringLiteral("DejaVu Sans"));
    return *it;
}

QFont pixelFont(const QString &family, int pixels)
{
    QFont font(installedFamily(family));
    font.setPixelSize(pixels);
    return font;
}

TEdit *digitField(QWidget *parent, const char *name, int left)
{
    auto *edit = new TEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(left, 0, 105, 95);
    edit->setFont(pixelFont(QStringLiteral("Verdana"), 80));
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setText(QStringLiteral("00"));
    edit->setContextMenuPolicy(Qt::DefaultContextMenu);
    return edit;
}

QLabel *label(QWidget *parent, const char *name, QRect geometry, int pixels, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setFont(pixelFont(QStringLiteral("Verdana"), pixels));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

} // namespace

void TForm1::CreateComponents()
{
    setObjectName(QStringLiteral("Form1"));
    // Fixed single border: title, system menu, minimise and close; no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(444, 130);
    setFont(pixelFont(QStringLiteral("Tahoma"), 13));
    setWindowIcon(QPixmap::fromImage(ReadPicture(QStringLiteral(":/icons/velto-64.png"))));
    // "No control focused" is the window itself holding the focus; only the
    // program puts it there.
    setFocusPolicy(Qt::NoFocus);

    // The colons and unit captions lie under the fields, which overlap them.
    Label1 = label(this, "Label1", QRect(109, 8, 27, 73), 60, QStringLiteral(":"));
    Label2 = label(this, "Label2", QRect(236, 8, 27, 73), 60, QStringLiteral(":"));
    LabelH = label(this, "LabelH", QRect(7, 95, 105, 30), 23, QString());
    LabelM = label(this, "LabelM", QRect(134, 95, 105, 30), 23, QString());
    LabelS = label(this, "LabelS", QRect(259, 95, 105, 30), 23, QString());

    EditH = digitField(this, "EditH", 8);
    EditM = digitField(this, "EditM", 134);
    EditS = digitField(this, "EditS", 261);
    BindDigitFields();
    LabelH->setBuddy(EditH);
    LabelM->setBuddy(EditM);
    LabelS->setBuddy(EditS);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(372, 20, 64, 64);
    Image1->setCursor(Qt::ArrowCursor);
    connect(Image1, &TImage::clicked, this, [this] { Guarded([this] { Image1Click(Image1); }); });

    Image2 = new TImage(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(388, 92, 32, 32);
    Image2->setCursor(Qt::PointingHandCursor);
    connect(Image2, &TImage::clicked, this, [this] { Guarded([this] { Image2Click(Image2); }); });

    for (int n = 0; n < 3; ++n)
        ImageList1.Add(QStringLiteral(":/images/imagelist1_%1.png").arg(n));
    for (int n = 0; n < 2; ++n)
        ImageList2.Add(QStringLiteral(":/images/imagelist2_%1.png").arg(n));

    // Carries the focus and the start action; outside the client area.
    Button1 = new TButton(QStringLiteral("Старт"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(-200, -200, 75, 25);
    Button1->setFocusPolicy(Qt::StrongFocus);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this,
            [this] { Guarded([this] { Button1Click(Button1); }); });
    Button1->OnEnter = [this] { Guarded([this] { Button1Enter(Button1); }); };
    Button1->OnExit = [this] { Guarded([this] { Button1Exit(Button1); }); };

    // The sound switch; the user sees it as Image2.
    CheckBoxBell = new QCheckBox(QStringLiteral("Звук"), this);
    CheckBoxBell->setObjectName(QStringLiteral("CheckBoxBell"));
    CheckBoxBell->setGeometry(-200, -200, 57, 17);
    CheckBoxBell->setFocusPolicy(Qt::NoFocus);
    CheckBoxBell->hide();
    connect(CheckBoxBell, &QCheckBox::toggled, this,
            [this] { Guarded([this] { CheckBoxBellClick(CheckBoxBell); }); });

    // To a screen reader the pictures are the push button and the check box the
    // user operates. The switch behind the bell stays hidden from it; the
    // start button, which holds the keyboard focus, is named like the picture.
    AccessibleAsButton(Image1, Button1);
    AccessibleAsCheckBox(Image2, CheckBoxBell);

    MediaPlayer2 = Plat().CreateWavePlayer();
    MediaPlayer1 = Plat().CreateWavePlayer();
    MediaPlayer3 = Plat().CreateWavePlayer();

    TimerRef = Plat().CreateTimer(100);
    TimerRef->OnTimer = [this] { Guarded([this] { TimerRefTimer(nullptr); }); };
    TimerFl = Plat().CreateTimer(330);
    TimerFl->OnTimer = [this] { Guarded([this] { TimerFlTimer(nullptr); }); };
    JvThreadTimer1 = Plat().CreateTimer(1000);
    JvThreadTimer1->OnTimer = [this] { Guarded([this] { JvThreadTimer1Timer(nullptr); }); };

    XPManifest1 = new QObject(this);
    XPManifest1->setObjectName(QStringLiteral("XPManifest1"));
    ApplicationEvents1 = new TApplicationEvents(this);
    ApplicationEvents1->setObjectName(QStringLiteral("ApplicationEvents1"));
    ApplicationEvents1->OnMessage = [this](QKeyEvent *msg, bool &handled) {
        ApplicationEvents1Message(msg, handled);
    };
    ApplicationEvents1->OnActivate = [this] { ApplicationEvents1Activate(ApplicationEvents1); };
    CreateFormStorage();

    setTabOrder(Button1, EditM);
    setTabOrder(EditM, EditS);
    setTabOrder(EditS, EditH);

    // Centred on the screen's work area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
