# Run by CPack between staging the install and building the .deb: Debian keeps games in
# /usr/games (on every user's PATH), so the packaged executable moves there from /usr/bin.
# Installed from /usr/games the game still finds its assets in /usr/share/tessavel (the
# prefix's share/tessavel beside the executable's folder). `make install` keeps bin/.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/tessavel")
if(NOT staged)
  file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/tessavel")
endif()
if(NOT staged)
  message(FATAL_ERROR "the staged package holds no usr/bin/tessavel under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(exe ${staged})
  get_filename_component(bin ${exe} DIRECTORY)
  get_filename_component(usr ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${exe} ${usr}/games/tessavel)
  file(GLOB left ${bin}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bin})
  endif()
endforeach()
