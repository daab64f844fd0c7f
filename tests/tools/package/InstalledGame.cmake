# The installed game, as `make install` and the .deb lay it out: installs the build into a
# fresh prefix, then starts the game headless from the prefix's bin/ and, as the package
# puts it, from games/, and asks each for a screenshot of the home screen. Fails when an
# installed file is missing (a scene, a picture, a font link that leads nowhere), when the
# game does not find its assets from either folder, or when the desktop entry's Exec or
# Icon names nothing that was installed.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstalledGame.cmake
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

set(desktop ${prefix}/share/applications/io.github.tessavel.Tessavel.desktop)
file(STRINGS ${desktop} execLine REGEX "^Exec=")
file(STRINGS ${desktop} iconLine REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exe "${execLine}")
string(REGEX REPLACE "^Icon=" "" icon "${iconLine}")
if(NOT EXISTS ${prefix}/bin/${exe})
  message(FATAL_ERROR "the desktop entry runs '${exe}', which is not in ${prefix}/bin")
endif()
file(GLOB icons ${prefix}/share/icons/hicolor/*/apps/${icon}.png)
if(NOT icons)
  message(FATAL_ERROR "the desktop entry's icon '${icon}' has no PNG in share/icons/hicolor")
endif()
foreach(file share/man/man6/tessavel.6.gz share/doc/tessavel/copyright share/doc/tessavel-data/copyright
             share/metainfo/io.github.tessavel.Tessavel.metainfo.xml
             share/tessavel/fonts/DejaVuSans.ttf share/tessavel/fonts/DejaVuSans-Bold.ttf)
  # EXISTS follows links, so a font link into a missing fonts package fails here.
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed, or a link to nothing: ${file}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${prefix}/games)
file(COPY ${prefix}/bin/${exe} DESTINATION ${prefix}/games)
foreach(folder bin games)
  set(shot ${WORK_DIR}/home-${folder}.png)
  file(WRITE ${WORK_DIR}/drive.txt
    "{\"cmd\":\"step\",\"frames\":30}\n{\"cmd\":\"screenshot\",\"path\":\"${shot}\"}\n{\"cmd\":\"quit\"}\n")
  execute_process(COMMAND ${prefix}/${folder}/${exe} --headless --drive --data-dir ${WORK_DIR}/data-${folder}
                  WORKING_DIRECTORY ${WORK_DIR}
                  INPUT_FILE ${WORK_DIR}/drive.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR err MATCHES "\\[error\\]" OR NOT out MATCHES "\"width\":720" OR NOT EXISTS ${shot})
    message(FATAL_ERROR "the game installed in ${folder}/ did not start cleanly (exit ${rc})\n${out}\n${err}")
  endif()
endforeach()
