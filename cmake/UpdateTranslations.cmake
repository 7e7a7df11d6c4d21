# Brings a .ts file in step with the sources, or checks that it is:
#
#   cmake -DLUPDATE=lupdate -DSOURCE_DIR=<repository> -DFOLDERS=app,ui
#         -DTS_FILE=<file.ts> [-DCHECK_IN=<scratch folder>] -P UpdateTranslations.cmake
#
# Without CHECK_IN the file itself is updated: new texts come in unfinished,
# for the translator, and vanished ones go. With it a copy is updated in that
# folder, and the check fails when the copy differs from the file or the file
# holds a text without a finished translation.
#
# No line numbers are kept (-locations none): moving a text leaves the file as
# it is, and only a new, changed or vanished text puts it out of step.

foreach(var LUPDATE SOURCE_DIR FOLDERS TS_FILE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "UpdateTranslations.cmake: ${var} is not set")
    endif()
endforeach()

string(REPLACE "," ";" FOLDERS "${FOLDERS}")
set(target ${TS_FILE})
if(DEFINED CHECK_IN)
    file(REMOVE_RECURSE ${CHECK_IN})
    file(MAKE_DIRECTORY ${CHECK_IN})
    get_filename_component(name ${TS_FILE} NAME)
    set(target ${CHECK_IN}/${name})
    file(COPY_FILE ${TS_FILE} ${target})
endif()

# Run from the repository with relative folders: the file names no path of
# this machine, and the includes resolve as the compiler sees them.
execute_process(
    COMMAND ${LUPDATE} -silent -locations none -no-obsolete
            -source-language en -target-language ru
            -I . ${FOLDERS} -ts ${target}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status})")
endif()
if(NOT DEFINED CHECK_IN)
    return()
endif()

set(update "cmake --build <build folder> --target update_translations")
file(READ ${TS_FILE} before)
file(READ ${target} after)
if(NOT before STREQUAL after)
    execute_process(COMMAND diff -u ${TS_FILE} ${target})
    message(FATAL_ERROR "${TS_FILE} is out of step with the sources (above, what lupdate "
                        "would change): run `${update}`, then translate the new texts.")
endif()
# One entry per unfinished text; a semicolon would split it as a CMake list.
string(REPLACE ";" "@semicolon@" entries "${after}")
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<[a-z]*comment>[^<]*</[a-z]*comment>[^<]*)*<translation type=\"unfinished\""
       unfinished "${entries}")
if(unfinished)
    list(LENGTH unfinished count)
    set(texts "")
    foreach(entry IN LISTS unfinished)
        string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" text "${entry}")
        string(REPLACE "@semicolon@" ";" text "${text}")
        string(REPLACE "&quot;" "\"" text "${text}")
        string(REPLACE "&apos;" "'" text "${text}")
        string(REPLACE "&lt;" "<" text "${text}")
        string(REPLACE "&gt;" ">" text "${text}")
        string(REPLACE "&amp;" "&" text "${text}")
        string(APPEND texts "\n  ${text}")
    endforeach()
    message(FATAL_ERROR "${TS_FILE}: ${count} text(s) without a finished Russian translation:"
                        "${texts}\nTranslate them in Qt Linguist (linguist ${TS_FILE}).")
endif()
message(STATUS "${TS_FILE}: in step with the sources, every text translated")
