<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: velto [--start | DURATION]</source>
        <extracomment>The first line of `velto --help`. DURATION is the argument&apos;s name, as the other lines of the help write it.</extracomment>
        <translation>Использование: velto [--start | ДЛИТЕЛЬНОСТЬ]</translation>
    </message>
    <message>
        <source>Count down a set time and sound an alarm. With a DURATION, or with --start
and the entry kept from the last run, the countdown starts as soon as the
window opens.</source>
        <translation>Отсчитывает заданное время и подаёт сигнал. С ДЛИТЕЛЬНОСТЬЮ или с --start
(время, сохранённое с прошлого запуска) отсчёт начинается, как только
откроется окно.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Параметры:</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>Start the entry kept from the last run.</source>
        <translation>Запустить время, сохранённое с прошлого запуска.</translation>
    </message>
    <message>
        <source>DURATION, from 1 second to 99:59:59; seconds and minutes above 59 carry:</source>
        <extracomment>The line before the list of duration forms: 90, 90s, 25m, 2h, 5:00...</extracomment>
        <translation>ДЛИТЕЛЬНОСТЬ, от 1 секунды до 99:59:59; секунды и минуты сверх 59 переносятся:</translation>
    </message>
    <message>
        <source>90 seconds, shown as 00:01:30</source>
        <translation>90 секунд, в полях 00:01:30</translation>
    </message>
    <message>
        <source>90 seconds</source>
        <translation>90 секунд</translation>
    </message>
    <message>
        <source>25 minutes</source>
        <translation>25 минут</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 часа</translation>
    </message>
    <message>
        <source>1 hour 30 minutes; 1h30m15s adds 15 seconds</source>
        <translation>1 час 30 минут; 1h30m15s — ещё 15 секунд</translation>
    </message>
    <message>
        <source>minutes:seconds</source>
        <translation>минуты:секунды</translation>
    </message>
    <message>
        <source>hours:minutes:seconds</source>
        <translation>часы:минуты:секунды</translation>
    </message>
    <message>
        <source>&apos;%1&apos;</source>
        <extracomment>An argument as a mistake names it: &quot;not a duration: &apos;5x&apos;&quot;.</extracomment>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>Try &apos;velto --help&apos;.</source>
        <translation>Справка: «velto --help».</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>more than one duration: %1</source>
        <translation>больше одной длительности: %1</translation>
    </message>
    <message>
        <source>not a duration: %1</source>
        <translation>неверная длительность: %1</translation>
    </message>
    <message>
        <source>not between 1 second and 99:59:59: %1</source>
        <translation>длительность не от 1 секунды до 99:59:59: %1</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <extracomment>Qt&apos;s own text: the button of every box (the error box&apos;s). In Cyrillic.</extracomment>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot restore the settings from &quot;%1&quot;: %2 in section [%3] is &quot;%4&quot;, not a whole number.</source>
        <extracomment>%1 the settings file, %2 the key, %3 its section, %4 its value.</extracomment>
        <translation>Не удаётся восстановить настройки из «%1»: %2 в разделе [%3] равно «%4», а не целому числу.</translation>
    </message>
    <message>
        <source>the file could not be put in place</source>
        <extracomment>Why the settings file could not be written, when the system gives no reason: the new file could not take the old one&apos;s place.</extracomment>
        <translation>файл не удалось поставить на место</translation>
    </message>
    <message>
        <source>Cannot read the settings file &quot;%1&quot;: %2.</source>
        <extracomment>%1 the settings file, %2 why: &quot;it is a folder, not a file&quot;, or the system&apos;s reason.</extracomment>
        <translation>Не удаётся прочитать файл настроек «%1»: %2.</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <extracomment>Completes &quot;Cannot read the settings file &quot;x&quot;: %2.&quot;.</extracomment>
        <translation>это папка, а не файл</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <extracomment>Completes &quot;Cannot read the settings file &quot;x&quot;: %2.&quot;: a device, a pipe or a socket.</extracomment>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>it is larger than 4 MB</source>
        <extracomment>Completes &quot;Cannot read the settings file &quot;x&quot;: %2.&quot;.</extracomment>
        <translation>он больше 4 МБ</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <extracomment>Completes &quot;Cannot read the settings file &quot;x&quot;: %2.&quot;.</extracomment>
        <translation>не хватает памяти, чтобы его прочитать</translation>
    </message>
    <message>
        <source>cannot write the settings file &quot;%1&quot;: %2</source>
        <extracomment>A line on standard error, after &quot;velto: &quot; (the program&apos;s name, as command-line programs begin their messages). %1 the settings file, %2 why.</extracomment>
        <translation>не удаётся записать файл настроек «%1»: %2</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be created</source>
        <extracomment>Completes &quot;cannot write the settings file &quot;x&quot;: %2&quot;.</extracomment>
        <translation>не удаётся создать папку «%1»</translation>
    </message>
    <message>
        <source>its name is empty</source>
        <extracomment>Why there is no application data folder: Windows gave an empty name.</extracomment>
        <translation>её имя пустое</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a full path</source>
        <translation>«%1» — не полный путь</translation>
    </message>
    <message>
        <source>Velto has no place for its settings: Windows names no application data folder (%APPDATA%) for this user: %1.</source>
        <extracomment>%1 is the reason, e.g. &quot;its name is empty&quot;.</extracomment>
        <translation>Velto негде хранить настройки: Windows не называет для этого пользователя папку данных приложений (%APPDATA%): %1.</translation>
    </message>
</context>
<context>
    <name>SoundFile</name>
    <message>
        <source>an unknown format</source>
        <extracomment>Fills &quot;the file is compressed (%1)&quot;.</extracomment>
        <translation>неизвестный формат</translation>
    </message>
    <message>
        <source>format %1</source>
        <extracomment>The number of a WAVE file&apos;s format, as &quot;the file is compressed (ADPCM, format 2)&quot; has it.</extracomment>
        <translation>формат %1</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>the file is damaged (its header is cut short)</source>
        <translation>файл повреждён (его заголовок обрывается)</translation>
    </message>
    <message>
        <source>the file is not a RIFF WAVE file</source>
        <translation>это не файл RIFF WAVE</translation>
    </message>
    <message>
        <source>the file is damaged (it is shorter than its header says)</source>
        <translation>файл повреждён (он короче, чем сказано в заголовке)</translation>
    </message>
    <message>
        <source>the file is damaged (a chunk runs past the end of the file)</source>
        <translation>файл повреждён (блок выходит за конец файла)</translation>
    </message>
    <message>
        <source>the file is damaged (its format chunk is too short)</source>
        <translation>файл повреждён (блок формата слишком короткий)</translation>
    </message>
    <message>
        <source>the file is damaged (it has no format chunk)</source>
        <translation>файл повреждён (в нём нет блока формата)</translation>
    </message>
    <message>
        <source>the file is compressed (%1); only uncompressed PCM WAVE files can be played</source>
        <extracomment>%1 the format: &quot;ADPCM, format 2&quot;, &quot;an unknown format&quot;.</extracomment>
        <translation>файл сжат (%1); воспроизводятся только несжатые файлы PCM WAVE</translation>
    </message>
    <message>
        <source>the file is damaged (its format has no channels)</source>
        <translation>файл повреждён (в его формате нет каналов)</translation>
    </message>
    <message>
        <source>the file has %1 channels; at most %2 can be played</source>
        <translation>каналов в файле: %1; воспроизводится не больше %2</translation>
    </message>
    <message>
        <source>the file has %1-bit samples, which cannot be played</source>
        <translation>в файле %1-битные отсчёты, такие не воспроизводятся</translation>
    </message>
    <message>
        <source>the file has an invalid sample rate of %1 Hz</source>
        <translation>у файла недопустимая частота дискретизации: %1 Гц</translation>
    </message>
    <message>
        <source>the file is damaged (it has no sound data)</source>
        <translation>файл повреждён (в нём нет звуковых данных)</translation>
    </message>
    <message>
        <source>the file contains no sound</source>
        <translation>в файле нет звука</translation>
    </message>
    <message>
        <source>mono</source>
        <extracomment>A sound&apos;s channels, in &quot;cannot play 44100 Hz 16-bit mono sound&quot;.</extracomment>
        <translation>моно</translation>
    </message>
    <message>
        <source>stereo</source>
        <extracomment>A sound&apos;s channels, in &quot;cannot play 44100 Hz 16-bit stereo sound&quot;.</extracomment>
        <translation>стерео</translation>
    </message>
    <message>
        <source>%1-channel</source>
        <extracomment>A sound&apos;s channels, in &quot;cannot play 44100 Hz 16-bit 6-channel sound&quot;.</extracomment>
        <translation>%1-канальный</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <extracomment>Completes &quot;it is %1&quot; and &quot;it is a link to &quot;x&quot;, which is %2&quot;.</extracomment>
        <translation>папка, а не файл</translation>
    </message>
    <message>
        <source>a named pipe, not a file</source>
        <translation>именованный канал, а не файл</translation>
    </message>
    <message>
        <source>a device, not a file</source>
        <translation>устройство, а не файл</translation>
    </message>
    <message>
        <source>a socket, not a file</source>
        <translation>сокет, а не файл</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>файл не существует</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <extracomment>%1 the system&apos;s reason: &quot;Permission denied&quot;.</extracomment>
        <translation>файл не читается (%1)</translation>
    </message>
    <message>
        <source>it is a link to &quot;%1&quot;, which is %2</source>
        <extracomment>%1 where the link points, %2 what is there: &quot;a folder, not a file&quot;.</extracomment>
        <translation>это ссылка на «%1», а там %2</translation>
    </message>
    <message>
        <source>it is %1</source>
        <extracomment>%1: &quot;a folder, not a file&quot;, &quot;a named pipe, not a file&quot;...</extracomment>
        <translation>это %1</translation>
    </message>
    <message>
        <source>it is a link to &quot;%1&quot;, which does not exist</source>
        <translation>это ссылка на «%1», которого нет</translation>
    </message>
    <message>
        <source>the file is too large (more than %1 MB)</source>
        <translation>файл слишком большой (больше %1 МБ)</translation>
    </message>
    <message>
        <source>there is no audio output device</source>
        <translation>нет устройства вывода звука</translation>
    </message>
    <message>
        <source>the audio output cannot play %1 Hz %2-bit %3 sound</source>
        <extracomment>%1 the sample rate, %2 the bits per sample, %3 &quot;mono&quot;, &quot;stereo&quot; or &quot;6-channel&quot;.</extracomment>
        <translation>устройство вывода не воспроизводит звук %1 Гц, %2 бит, %3</translation>
    </message>
    <message>
        <source>the sound is too long (more than %1 MB once converted for the audio output)</source>
        <translation>звук слишком длинный (больше %1 МБ после преобразования для устройства вывода)</translation>
    </message>
    <message>
        <source>Cannot stop &quot;%1&quot;: %2.</source>
        <extracomment>%1 the sound file, %2 why, completing the sentence.</extracomment>
        <translation>Не удаётся остановить «%1»: %2.</translation>
    </message>
    <message>
        <source>Cannot play &quot;%1&quot;: %2.</source>
        <extracomment>%1 the sound file, %2 why, completing the sentence: &quot;the file is empty&quot;.</extracomment>
        <translation>Не удаётся воспроизвести «%1»: %2.</translation>
    </message>
    <message>
        <source>no device is open</source>
        <extracomment>Completes &quot;Cannot play &quot;x&quot;: %2.&quot; for a player that has no audio output open.</extracomment>
        <translation>устройство не открыто</translation>
    </message>
    <message>
        <source>error %1</source>
        <extracomment>A Windows sound error without a text of its own, by its number: &quot;the audio output cannot be opened (error 4)&quot;.</extracomment>
        <translation>ошибка %1</translation>
    </message>
    <message>
        <source>the audio output cannot be opened (%1)</source>
        <extracomment>%1 Windows&apos; reason, or &quot;error 4&quot;.</extracomment>
        <translation>не удаётся открыть устройство вывода (%1)</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot; in %2: %3</source>
        <extracomment>%1 the sound file, %2 the folder, %3 the system&apos;s reason: &quot;Permission denied&quot;.</extracomment>
        <translation>Не удаётся записать «%1» в %2: %3</translation>
    </message>
    <message>
        <source>The built-in sound plays instead.</source>
        <extracomment>Follows &quot;Cannot play &quot;SoundTime.wav&quot;: ...&quot; at start-up.</extracomment>
        <translation>Вместо этого файла звучит встроенный звук.</translation>
    </message>
    <message>
        <source>The built-in sounds play instead of these files: %1.</source>
        <extracomment>Follows &quot;Cannot write &quot;SoundTime.wav&quot; in ...&quot; at start-up; %1 the files, as &quot;SoundTime.wav, Start.wav&quot;.</extracomment>
        <translation>Вместо этих файлов звучат встроенные звуки: %1.</translation>
    </message>
</context>
<context>
    <name>SoundModule</name>
    <message>
        <source>Cannot load the sound module: there is no &quot;%1&quot; in %2. The timer runs without sound.</source>
        <extracomment>%1 the module&apos;s file, %2 the folder looked in.</extracomment>
        <translation>Не удаётся загрузить звуковой модуль: «%1» нет в %2. Таймер работает без звука.</translation>
    </message>
    <message>
        <source>Cannot load the sound module: there is no &quot;%1&quot; in %2 or %3. The timer runs without sound.</source>
        <extracomment>%1 the module&apos;s file, %2 the folders looked in but the last, joined by commas, %3 the last.</extracomment>
        <translation>Не удаётся загрузить звуковой модуль: «%1» нет ни в %2, ни в %3. Таймер работает без звука.</translation>
    </message>
    <message>
        <source>Cannot load the sound module &quot;%1&quot;: %2. The timer runs without sound.</source>
        <extracomment>%1 the module&apos;s file, %2 the system&apos;s reason.</extracomment>
        <translation>Не удаётся загрузить звуковой модуль «%1»: %2. Таймер работает без звука.</translation>
    </message>
    <message>
        <source>Cannot load the sound module &quot;%1&quot;: it belongs to another version of the program. The timer runs without sound.</source>
        <extracomment>%1 the module&apos;s file.</extracomment>
        <translation>Не удаётся загрузить звуковой модуль «%1»: он от другой версии программы. Таймер работает без звука.</translation>
    </message>
    <message>
        <source>Cannot load the sound module: it made no player. The timer runs without sound.</source>
        <translation>Не удаётся загрузить звуковой модуль: он не создал проигрыватель. Таймер работает без звука.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <extracomment>A folder&apos;s name in quotes, as the sentences of the sound module name it: &quot;there is no &quot;x&quot; in &quot;folder&quot; or &quot;folder&quot;&quot;.</extracomment>
        <translation>«%1»</translation>
    </message>
</context>
<context>
    <name>WindowTexts</name>
    <message>
        <source>hour</source>
        <extracomment>The unit under the hours field, short for &quot;hours&quot;. Keep it short.</extracomment>
        <translation>час</translation>
    </message>
    <message>
        <source>min</source>
        <extracomment>The unit under the minutes field, short for &quot;minutes&quot;. Keep it short.</extracomment>
        <translation>мин</translation>
    </message>
    <message>
        <source>sec</source>
        <extracomment>The unit under the seconds field, short for &quot;seconds&quot;. Keep it short.</extracomment>
        <translation>сек</translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>The hours field&apos;s name, read out by a screen reader.</extracomment>
        <translation>часы</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>The minutes field&apos;s name, read out by a screen reader.</extracomment>
        <translation>минуты</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>The seconds field&apos;s name, read out by a screen reader.</extracomment>
        <translation>секунды</translation>
    </message>
    <message>
        <source>Countdown timer</source>
        <extracomment>The window&apos;s caption while no countdown runs; a credit line in parentheses, the same in every language, follows it.</extracomment>
        <translation>Таймер обратного отсчёта</translation>
    </message>
    <message>
        <source>Start</source>
        <comment>the start picture&apos;s hint</comment>
        <extracomment>The start picture&apos;s hint while no countdown runs: starts the countdown.</extracomment>
        <translation>Запустить</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>the start picture&apos;s hint</comment>
        <extracomment>The start picture&apos;s hint while the countdown or its alarm runs.</extracomment>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Without a call</source>
        <extracomment>The bell&apos;s hint while the sound is off: the alarm rings without a call.</extracomment>
        <translation>Без звонка</translation>
    </message>
    <message>
        <source>With a call</source>
        <extracomment>The bell&apos;s hint while the sound is on: the alarm rings with a call.</extracomment>
        <translation>Со звонком</translation>
    </message>
    <message>
        <source>Time is up</source>
        <extracomment>The alarm notification&apos;s summary.</extracomment>
        <translation>Время вышло</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>the notification&apos;s button</comment>
        <extracomment>The alarm notification&apos;s button that stops the alarm.</extracomment>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Restart</source>
        <extracomment>The alarm notification&apos;s button that starts the same countdown again.</extracomment>
        <translation>Заново</translation>
    </message>
    <message>
        <source>Start again</source>
        <extracomment>A quick start of the launcher&apos;s or taskbar&apos;s menu: the entry kept from the last run, started again.</extracomment>
        <translation>Запустить снова</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <extracomment>A quick start of the launcher&apos;s or taskbar&apos;s menu: a 5-minute countdown.</extracomment>
        <translation>5 минут</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <extracomment>A quick start of the launcher&apos;s or taskbar&apos;s menu: a 15-minute countdown.</extracomment>
        <translation>15 минут</translation>
    </message>
    <message>
        <source>25 minutes</source>
        <extracomment>A quick start of the launcher&apos;s or taskbar&apos;s menu: a 25-minute countdown.</extracomment>
        <translation>25 минут</translation>
    </message>
    <message>
        <source>The sound could not be played</source>
        <extracomment>A line of the alarm notification when the alarm&apos;s sound cannot be heard.</extracomment>
        <translation>Не удалось воспроизвести звук</translation>
    </message>
    <message>
        <source>Stop the alarm</source>
        <extracomment>What a click on the alarm notification does, for a notification server that lists it beside the buttons: it stops the alarm.</extracomment>
        <translation>Остановить сигнал</translation>
    </message>
    <message>
        <source>A countdown is running and its alarm must ring</source>
        <extracomment>Why the computer does not suspend on its own now, where the system lists what keeps it awake: a countdown runs or its alarm rings.</extracomment>
        <translation>Идёт обратный отсчёт, и его сигнал должен прозвучать</translation>
    </message>
    <message>
        <source>Pause</source>
        <extracomment>The window menu&apos;s item that holds the countdown where it is.</extracomment>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Resume</source>
        <extracomment>The window menu&apos;s item that goes on with a paused countdown.</extracomment>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>+1 minute</source>
        <extracomment>The window menu&apos;s item and the alarm notification&apos;s button: one minute more for the countdown; in the alarm, the alarm ends and a minute counts down.</extracomment>
        <translation>+1 минута</translation>
    </message>
    <message>
        <source>Start</source>
        <comment>the menu&apos;s item</comment>
        <extracomment>The window menu&apos;s item that starts the countdown.</extracomment>
        <translation>Запустить</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>the menu&apos;s item</comment>
        <extracomment>The window menu&apos;s item that stops the countdown or its alarm.</extracomment>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Sound</source>
        <extracomment>The window menu&apos;s check item that switches the alarm&apos;s sound on and off.</extracomment>
        <translation>Звук</translation>
    </message>
</context>
</TS>
