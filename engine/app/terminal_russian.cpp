/*
 * Holds the Russian wording of the terminal's lines and of the option help as two tables. The
 * first is keyed by the full English line, with `{}` where the text varies, and ForTerminal tries
 * its rows from top to bottom and takes the first that matches. The second is keyed by the
 * option's name, and OptionHelpForTerminal looks it up by equality. The tables take effect once
 * the returned value is passed to SetTerminalLanguage. Because the first match wins, a general row
 * has to stand below the narrower rows that it would also match.
 */
#include "engine/app/terminal_russian.h"

namespace engine {

// Builds a new table on each call. The rows are string views on literals, which live as long as
// the program, so the result can be moved and kept freely; a row made from a temporary string
// would dangle. The English side is compared byte for byte outside its holes, so punctuation,
// trailing spaces and newlines count: "warning: " matches only with its last space. When an
// English message changes, its row here has to change with it, or the line goes out in English. A
// row also needs some text besides its holes, since the text in a hole is looked up in this same
// table.
TerminalLanguage RussianTerminal() {
  // Order at work: "resources: a.png is too big" fits both "resources: {} is too big" and
  // "resources: {}"; with the general row first, the words "is too big" would stay English. Holes
  // at work: "--seconds 'x': wants a number of seconds above 0" matches "--{} '{}': {}" with the
  // holes "seconds", "x" and the complaint. The complaint has a row of its own, so it is
  // translated in turn and the line becomes "--seconds «x»: нужно число секунд больше 0". That is
  // why the complaints stand as separate rows without the option's name. Holes are filled by rank,
  // so a translation must keep them in the English order.
  return {
      .lines =
          {
              // --help
              {"Usage: {} [OPTION]...\n", "Использование: {} [ПАРАМЕТР]...\n"},
              {"Playing:", "Игра:"},
              {"Testing:", "Для проверки:"},
              {"Other:", "Прочее:"},
              {"\nThe game speaks the language of the desktop (or of --lang) when it starts for\n"
               "the first time, and remembers it. After that, the badge in the settings (the\n"
               "gear) changes the language, and --lang changes nothing.\n"
               "\nWhile the toddler lock is on, a grown-up leaves by holding Escape for three\n"
               "seconds or by typing the word \"quit\", then touching the dots 1, 2, 3 that\n"
               "appear. The star, the heart, the gear and the red key work the same way: hold\n"
               "one for three seconds, then touch the dots.\n",
               "\nПри первом запуске игра говорит на языке рабочего стола (или --lang) и\n"
               "запоминает его. Потом язык меняет значок в настройках (шестерёнка), а --lang\n"
               "ничего не меняет.\n"
               "\nПока включён замок от малышей, взрослый выходит из игры, удерживая Esc\n"
               "три секунды или набрав слово «quit», а затем касаясь появившихся точек\n"
               "1, 2, 3. Звезда, сердце, шестерёнка и красная кнопка работают так же:\n"
               "удерживайте кнопку три секунды, потом коснитесь точек.\n"},
              // The command line
              {"unknown option '{}' (try --help)", "неизвестный параметр «{}» (см. --help)"},
              {"unexpected argument '{}' (try --help)", "лишний аргумент «{}» (см. --help)"},
              {"--{} takes no value", "--{} не принимает значения"},
              {"--{} needs a value: {}", "--{}: нужно значение {}"},
              {"--monkey and --script can't be used together: run them one at a time",
               "--monkey и --script нельзя задать вместе: запустите их по очереди"},
              {"--{} '{}': {}", "--{} «{}»: {}"},
              {"wants a number of seconds above 0", "нужно число секунд больше 0"},
              {"is longer than the longest run (1000000 s)", "дольше самого долгого запуска (1000000 с)"},
              {"is later than the longest run (1000000 s)", "позже конца самого долгого запуска (1000000 с)"},
              {"wants a language code such as en, ru or uk", "нужен код языка, например en, ru или uk"},
              {"wants a file or folder name", "нужно имя файла или папки"},
              {"wants SECONDS=FILE.png, such as 12.5=colour.png", "нужно СЕКУНДЫ=ФАЙЛ.png, например 12.5=colour.png"},
              {"wants a FILE.png", "нужен ФАЙЛ.png"},
              {"wants a whole number from 0", "нужно целое число от 0"},
              {"wants a whole number above 0", "нужно целое число больше 0"},
              {"can't open a window (is there a display?); try --headless",
               "не удаётся открыть окно (есть ли экран?); попробуйте --headless"},
              {"the scene '{}' can't be loaded (see the log above)",
               "сцену «{}» не удаётся загрузить (см. сообщения выше)"},
              // The log
              {"warning: ", "предупреждение: "},
              {"error: ", "ошибка: "},
              {"resources: {} can't be read", "ресурсы: файл {} не читается"},
              {"resources: {} is too big", "ресурсы: файл {} слишком велик"},
              {"resources: refused the path '{}' (it must be relative, without '..' or empty parts)",
               "ресурсы: путь «{}» отклонён (он должен быть относительным, без «..» и пустых частей)"},
              {"resources: {}", "ресурсы: {}"},
              {"audio: no sound output ({}); the game goes on silently",
               "звук: нет вывода звука ({}); игра идёт без звука"},
              {"audio: no clip '{}' (.ogg or .wav) under '{}'", "звук: нет записи «{}» (.ogg или .wav) в «{}»"},
              {"prefs: no home folder (HOME is not set); the settings are kept in {}, which the system may clear",
               "настройки: нет домашней папки (HOME не задан); настройки хранятся в {}, которую система может "
               "очистить"},
              {"prefs: no home folder and no temporary folder; the settings last until the program ends",
               "настройки: нет ни домашней, ни временной папки; настройки живут до конца работы программы"},
              {"prefs: {} is damaged (not JSON); it reads as empty",
               "настройки: файл {} повреждён (это не JSON); он читается как пустой"},
              {"prefs: {} is damaged (not a JSON object); it reads as empty",
               "настройки: файл {} повреждён (это не объект JSON); он читается как пустой"},
              {"prefs: {}; the new values are kept until the program ends",
               "настройки: {}; новые значения хранятся до конца работы программы"},
              {"prefs: saved to {}", "настройки: сохранены в {}"},
              {"system language: '{}' is not a language code; the desktop's is used",
               "язык системы: «{}» — не код языка; берётся язык рабочего стола"},
              {"no display for the window: {}", "нет экрана для окна: {}"},
              {"could not open the window: {}", "не удалось открыть окно: {}"},
              {"no accelerated renderer ({}), drawing in software",
               "нет ускоренной отрисовки ({}), игра рисует программно"},
              {"the toddler lock keeps the window open: hold Escape for 3 s or type quit",
               "замок от малышей не даёт закрыть окно: держите Esc 3 с или наберите quit"},
              {"toddler lock: the game is left only by a grown-up's hold of three seconds",
               "замок от малышей: из игры выходят, только удерживая кнопку три секунды"},
              {"toddler lock: a grown-up held Escape; goodbye", "замок от малышей: взрослый удержал Esc; до свидания"},
              {"toddler lock: a grown-up typed the word; goodbye",
               "замок от малышей: взрослый набрал слово; до свидания"},
              {"open url: {} failed: {}", "адрес {} не открылся: {}"},
              {"open url: {}", "открыт адрес: {}"},
          },
      .optionHelp =
          {
              {"--fullscreen", "на весь экран; с ним включается замок от малышей"},
              {"--windowed", "играть в окне любого размера (по умолчанию)"},
              {"--lock", "не выпускать клавиши и сочетания рабочего стола из игры (замок от малышей)"},
              {"--no-lock", "без замка от малышей, даже на весь экран"},
              {"--mute", "начать с выключенным звуком"},
              {"--hide-cursor", "скрыть указатель мыши (для сенсорных экранов)"},
              {"--lang",
               "язык рабочего стола: по нему выбирается язык первого запуска; сохранённый язык важнее; значок в "
               "настройках меняет его"},
              {"--prefs-dir", "хранить настройки в папке DIR"},
              {"--resources", "брать звуки и картинки игры из папки DIR"},
              {"--headless", "без окна и звука, как можно быстрее"},
              {"--seconds", "остановиться через N секунд игрового времени"},
              {"--script", "сыграть нажатия, сдвиги и клавиши из файла FILE"},
              {"--screenshot", "сохранить снимок экрана на S-й секунде (можно несколько раз)"},
              {"--audio-log", "записать в FILE каждый запущенный и остановленный звук"},
              {"--seed", "начать случайные числа с N, чтобы запуски повторялись в точности"},
              {"--monkey", "сделать N случайных нажатий, чтобы вытрясти ошибки"},
              {"--verbose", "писать и то, что происходит каждый миг (каждую сыгранную ноту)"},
              {"--help", "показать эту справку и выйти"},
              {"--version", "показать версию и выйти"},
          },
  };
}

}  // namespace engine
