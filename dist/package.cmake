# The Debian package: `cpack -G DEB` in the build directory makes
# frostwell_<version>_<arch>.deb in the system layout the game recognises
# (program in /usr/games, data in /usr/share/games/frostwell; each
# player's own files in ~/.local/share/frostwell).  Its files are the
# install component "package", left out of a plain `cmake --install`,
# which still makes a game folder of its own.
set(FROSTWELL_APP_ID "io.frostwell.Frostwell" CACHE STRING "AppStream and desktop entry id")
set(FROSTWELL_MAINTAINER "Frostwell developers <frostwell@example.org>" CACHE STRING
    "Maintainer named in the Debian package")
# AppStream takes screenshots from the web only: the package ships them in
# share/games/frostwell/screenshots/, and whoever publishes the package
# puts them on the web and names the folder here.
set(FROSTWELL_SCREENSHOT_URL "https://frostwell.example.org/screenshots" CACHE STRING
    "Web folder where the package's screenshots (share/games/frostwell/screenshots/) are published")

file(STRINGS ${CMAKE_SOURCE_DIR}/frostwell.h VERSION_LINE REGEX "#define FROSTWELL_VERSION ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" FROSTWELL_VERSION "${VERSION_LINE}")
set(APP_ID ${FROSTWELL_APP_ID})
set(PACKAGE_DIR ${CMAKE_CURRENT_BINARY_DIR}/package)
set(SHARE_DIR share/games/frostwell)

configure_file(package/frostwell.metainfo.xml.in ${PACKAGE_DIR}/${APP_ID}.metainfo.xml @ONLY)
configure_file(package/frostwell.desktop ${PACKAGE_DIR}/${APP_ID}.desktop COPYONLY)
configure_file(package/changelog.in ${PACKAGE_DIR}/changelog @ONLY)

# Debian wants man pages and changelogs compressed, reproducibly (-n).
set(PACKAGE_GZ)
foreach(source frostwell.6 frostwell-replay.6 frostwell-hall.6 changelog)
  if(source STREQUAL changelog)
    set(input ${PACKAGE_DIR}/changelog)
  else()
    set(input ${CMAKE_CURRENT_SOURCE_DIR}/package/${source})
  endif()
  add_custom_command(OUTPUT ${PACKAGE_DIR}/${source}.gz
    COMMAND gzip -9n -c ${input} > ${PACKAGE_DIR}/${source}.gz
    DEPENDS ${input}
    VERBATIM)
  list(APPEND PACKAGE_GZ ${PACKAGE_DIR}/${source}.gz)
endforeach()

# The icon in the sizes desktops ask for, each scaled from the 128 pixel
# one without blurring its pixels.
set(ICON_SIZES 32 48 64 128 256)
set(PACKAGE_ICONS)
foreach(size ${ICON_SIZES})
  set(out ${PACKAGE_DIR}/icons/${size}x${size}/frostwell.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGE_DIR}/icons/${size}x${size}
    COMMAND ${IMAGEMAGICK_CONVERT} ${ICON} -filter point -resize ${size}x${size} -strip ${out}
    DEPENDS ${ICON}
    VERBATIM)
  list(APPEND PACKAGE_ICONS ${out})
  install(FILES ${out} DESTINATION share/icons/hicolor/${size}x${size}/apps
          COMPONENT package EXCLUDE_FROM_ALL)
endforeach()
# The screenshot the AppStream metadata shows: the title screen and main
# menu, drawn without a display.
add_executable(frostwell-screenshot make_screenshot.cpp)
target_link_libraries(frostwell-screenshot PRIVATE frostwell_core)
set(SCREENSHOT ${PACKAGE_DIR}/screenshots/title.png)
add_custom_command(OUTPUT ${SCREENSHOT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGE_DIR}/screenshots
  COMMAND frostwell-screenshot ${GAME_DIR} ${PACKAGE_DIR}/title.pcx
  COMMAND ${IMAGEMAGICK_CONVERT} ${PACKAGE_DIR}/title.pcx -strip ${SCREENSHOT}
  DEPENDS frostwell-screenshot game_data frostwell_characters
  COMMENT "Drawing the package's screenshot"
  VERBATIM)
install(FILES ${SCREENSHOT} DESTINATION ${SHARE_DIR}/screenshots COMPONENT package EXCLUDE_FROM_ALL)

add_custom_target(frostwell_package_files ALL DEPENDS ${PACKAGE_GZ} ${PACKAGE_ICONS} ${SCREENSHOT})

install(TARGETS frostwell frostwell-replay RUNTIME DESTINATION games
        COMPONENT package EXCLUDE_FROM_ALL)
# Only what the game loads: the 44 kHz sound datafile is always there, so
# the 22 and 11 kHz ones and the loose WAV files (fall-backs for a game
# folder missing it) would be half the package for nothing.
install(FILES ${GAME_DIR}/data/data.dat ${GAME_DIR}/data/sfx12_44.dat DESTINATION ${SHARE_DIR}/data
        COMPONENT package EXCLUDE_FROM_ALL)
install(DIRECTORY ${GAME_DIR}/characters DESTINATION ${SHARE_DIR}
        COMPONENT package EXCLUDE_FROM_ALL)
install(FILES ${GAME_DIR}/replays/demo.fwz DESTINATION ${SHARE_DIR}/replays
        COMPONENT package EXCLUDE_FROM_ALL)
install(FILES ${PACKAGE_DIR}/${APP_ID}.desktop DESTINATION share/applications
        COMPONENT package EXCLUDE_FROM_ALL)
install(FILES ${PACKAGE_DIR}/${APP_ID}.metainfo.xml DESTINATION share/metainfo
        COMPONENT package EXCLUDE_FROM_ALL)
# The replay type: a double-clicked .fwz opens in the game (the desktop
# entry's MimeType and %f); its icon is the game's.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/package/frostwell-replay.xml DESTINATION share/mime/packages
        COMPONENT package EXCLUDE_FROM_ALL)
install(FILES ${PACKAGE_DIR}/frostwell.6.gz ${PACKAGE_DIR}/frostwell-replay.6.gz
        DESTINATION share/man/man6 COMPONENT package EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/package/copyright ${PACKAGE_DIR}/changelog.gz
        DESTINATION share/doc/frostwell COMPONENT package EXCLUDE_FROM_ALL)

# The hall of fame is a package of its own, frostwell-hall: a server
# that a player's machine does not want, with libraries of its own (it
# renders highlights from the game's data, so it needs the game).
install(TARGETS frostwell-hall RUNTIME DESTINATION games COMPONENT hall EXCLUDE_FROM_ALL)
install(FILES ${PACKAGE_DIR}/frostwell-hall.6.gz DESTINATION share/man/man6
        COMPONENT hall EXCLUDE_FROM_ALL)
# Shipped, not enabled; Debian 12 keeps units in /lib.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/package/frostwell-hall.service
        DESTINATION /lib/systemd/system COMPONENT hall EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/package/copyright ${PACKAGE_DIR}/changelog.gz
        DESTINATION share/doc/frostwell-hall COMPONENT hall EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME frostwell)
set(CPACK_PACKAGE_VERSION ${FROSTWELL_VERSION})
set(CPACK_PACKAGE_CONTACT ${FROSTWELL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION
  "Frostwell is a fast arcade climbing game for one player: run left and\nright, jump (the faster you run, the higher) and chain jumps over several\nfloors into combos, while the screen scrolls faster and faster. It keeps\nhigh-score tables, records every game as a replay and takes its\ncharacters from folders, so players can draw their own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL package hall)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_DEBIAN_PACKAGE_PACKAGE_NAME frostwell)
# Each package's description starts with its own summary line (a summary
# of the project's own would be put before both).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "arcade tower climbing game\n${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_HALL_PACKAGE_NAME frostwell-hall)
set(CPACK_DEBIAN_HALL_PACKAGE_SECTION games)
set(CPACK_DEBIAN_HALL_PACKAGE_DEPENDS "frostwell (= ${FROSTWELL_VERSION})")
set(CPACK_DEBIAN_HALL_DESCRIPTION
  "hall of fame server for Frostwell replays\nfrostwell-hall is a web site where Frostwell players send their replays.\nIt plays every replay back with the game's own logic, keeps those whose\nscore is what the game gives, ranks them on the game's three tables and\nrenders a highlight of each. It keeps its data in SQLite or PostgreSQL.\nA systemd unit is shipped but not enabled.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
