# cmake -DLOCALEDEF=... -DNAME=de_DE -DCHARMAP=UTF-8 -DOUT=<folder> -P make_test_locale.cmake
# Compiles one locale from the system's locale sources (Debian package locales) into OUT, for
# the tests that run under it (they point LOCPATH there). Without the sources the locale is
# left out and those tests report themselves skipped; the build goes on.
set(target "${OUT}/${NAME}.${CHARMAP}")
if(NOT LOCALEDEF)
  message(WARNING "localedef not found: tests under ${NAME}.${CHARMAP} will be skipped")
  return()
endif()
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${LOCALEDEF}" -i ${NAME} -f ${CHARMAP} "${target}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# localedef exits 1 after mere warnings; the locale is usable when its numeric part was written.
if(NOT EXISTS "${target}/LC_NUMERIC")
  message(WARNING "localedef -i ${NAME} -f ${CHARMAP} failed (${rc}): ${err}\n"
                  "Install the package locales (scripts/install-deps); tests under ${NAME}.${CHARMAP} will be skipped")
endif()
