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
</context>
</TS>
