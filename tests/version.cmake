# The version is written in three places: the project (CMakeLists.txt), the
# Debian changelog's newest entry (the package's version) and the AppStream
# metainfo's newest release (what software centres show). The test
# version.una holds them to one version, and the metainfo's release date to
# the changelog entry's. Included from tests/CMakeLists.txt, this file
# registers the test; run by `cmake -P`, it is the test.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME version.una
    COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DFUENTE=${PROJECT_SOURCE_DIR}
            -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

# The changelog's first line names the newest version; its trailer line, the
# first one starting " -- ", the date (RFC 5322). An epoch and a Debian
# revision are not the project's.
file(STRINGS ${FUENTE}/debian/changelog cabecera LIMIT_COUNT 1)
if(NOT cabecera MATCHES "^calculadora \\(([0-9]+:)?([^)-]+)(-[^)]*)?\\) ")
  message(FATAL_ERROR "debian/changelog: no version in its first line: ${cabecera}")
endif()
set(version_debian ${CMAKE_MATCH_2})
file(STRINGS ${FUENTE}/debian/changelog firmas REGEX "^ -- ")
list(GET firmas 0 firma)
if(NOT firma MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: no date in the newest entry's trailer: ${firma}")
endif()
set(meses Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND meses ${CMAKE_MATCH_2} mes)
math(EXPR mes "${mes} + 1")
if(mes LESS 10)
  set(mes 0${mes})
endif()
set(anio ${CMAKE_MATCH_3})
set(dia ${CMAKE_MATCH_1})
string(LENGTH ${dia} largo)
if(largo EQUAL 1)
  set(dia 0${dia})
endif()
set(fecha_debian ${anio}-${mes}-${dia})

# AppStream lists the releases newest first.
file(READ ${FUENTE}/desktop/org.calculadora.Calculadora.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([^\"]+)\"")
  message(FATAL_ERROR "the metainfo names no release")
endif()
set(version_metainfo ${CMAKE_MATCH_1})
set(fecha_metainfo ${CMAKE_MATCH_2})

if(NOT VERSION STREQUAL version_debian OR NOT VERSION STREQUAL version_metainfo)
  message(FATAL_ERROR "three versions: CMakeLists.txt ${VERSION}, debian/changelog ${version_debian}, "
                      "the metainfo's newest release ${version_metainfo}")
endif()
if(NOT fecha_debian STREQUAL fecha_metainfo)
  message(FATAL_ERROR "version ${VERSION} is of ${fecha_debian} in debian/changelog, "
                      "of ${fecha_metainfo} in the metainfo")
endif()
message(STATUS "version ${VERSION} of ${fecha_debian} in all three")
