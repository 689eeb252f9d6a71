# What `cmake --install` puts where: the program in bin/ and, on Linux, what
# makes it appear in the application menu with its name and icon: the desktop
# entry, the icon in the hicolor theme at each size and the AppStream metainfo.
include(GNUInstallDirs)
install(TARGETS brindlecrest RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WIN32)
  return()
endif()

set(bc_resources ${CMAKE_CURRENT_SOURCE_DIR}/resources)
set(bc_icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The smaller icons are scaled down from the one drawing at build time. Without
# metadata chunks (dates) the same drawing gives the same bytes.
find_program(BC_CONVERT convert REQUIRED)
set(bc_icons)
foreach(size 16 32 48 64 128)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(
    OUTPUT ${dir}/brindlecrest.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${BC_CONVERT} ${bc_resources}/icon.png -resize ${size}x${size} -strip
            -define png:exclude-chunks=date,time ${dir}/brindlecrest.png
    DEPENDS ${bc_resources}/icon.png
    COMMENT "Scaling the icon to ${size}x${size}"
    VERBATIM)
  list(APPEND bc_icons ${dir}/brindlecrest.png)
  install(FILES ${dir}/brindlecrest.png DESTINATION ${bc_icon_theme}/${size}x${size}/apps)
endforeach()
add_custom_target(brindlecrest_icons ALL DEPENDS ${bc_icons})
install(FILES ${bc_resources}/icon.png DESTINATION ${bc_icon_theme}/256x256/apps RENAME brindlecrest.png)

install(FILES ${bc_resources}/brindlecrest.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

include(${CMAKE_SOURCE_DIR}/cmake/release_date.cmake)
bc_release_date(BC_RELEASE_DATE ${CMAKE_SOURCE_DIR})
# AppStream wants the file named by the component's id.
set(bc_metainfo ${CMAKE_CURRENT_BINARY_DIR}/io.github.brindlecrest.brindlecrest.metainfo.xml)
configure_file(${bc_resources}/brindlecrest.metainfo.xml.in ${bc_metainfo} @ONLY)
install(FILES ${bc_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
