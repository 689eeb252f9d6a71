# The toolkit: Dear ImGui per platform, the embedded fonts and icon, and what the
# window links besides.

# --- Dear ImGui 1.86 -----------------------------------------------------------
if(WIN32)
  # The same sources Debian builds the Linux library from (scripts/fetch-imgui).
  set(IMGUI_DIR ${CMAKE_SOURCE_DIR}/third_party/imgui)
  if(NOT EXISTS ${IMGUI_DIR}/imgui.cpp OR NOT EXISTS ${IMGUI_DIR}/backends/imgui_impl_win32.cpp)
    message(FATAL_ERROR "Dear ImGui sources are missing in ${IMGUI_DIR}: run scripts/fetch-imgui")
  endif()
  add_library(imgui STATIC
    ${IMGUI_DIR}/imgui.cpp ${IMGUI_DIR}/imgui_draw.cpp ${IMGUI_DIR}/imgui_tables.cpp
    ${IMGUI_DIR}/imgui_widgets.cpp
    ${IMGUI_DIR}/backends/imgui_impl_win32.cpp ${IMGUI_DIR}/backends/imgui_impl_opengl3.cpp)
  target_include_directories(imgui SYSTEM PUBLIC ${IMGUI_DIR} ${IMGUI_DIR}/backends /usr/include/stb)
  # Not our code: its warnings are not ours to fix.
  target_compile_options(imgui PRIVATE -w)
  target_link_libraries(imgui PUBLIC opengl32 gdi32 dwmapi user32 imm32)
else()
  # Debian's libimgui.a carries the GLFW and OpenGL3 back ends; pkg-config does
  # not add the back-end header folder.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3)
  find_package(OpenGL REQUIRED)
  add_library(imgui INTERFACE)
  target_include_directories(imgui SYSTEM INTERFACE ${IMGUI_INCLUDEDIR}/backends)
  target_link_libraries(imgui INTERFACE PkgConfig::IMGUI PkgConfig::GLFW OpenGL::GL ${CMAKE_DL_LIBS})
endif()

# --- Embedded files: the fonts and the window icon -------------------------------
set(BC_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(bc_embedded
  "dejavu_sans|${BC_FONT_DIR}/DejaVuSans.ttf"
  "dejavu_sans_bold|${BC_FONT_DIR}/DejaVuSans-Bold.ttf"
  "icon_png|${CMAKE_CURRENT_SOURCE_DIR}/resources/icon.png")
set(bc_embedded_src)
foreach(entry IN LISTS bc_embedded)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 input)
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "${input} is missing (package fonts-dejavu-core; scripts/install-deps)")
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${name}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAME=${name}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
    COMMENT "Embedding ${name}"
    VERBATIM)
  list(APPEND bc_embedded_src ${output})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/embedded)

# --- What the window itself links: the window system and OpenGL -------------------
if(WIN32)
  set(bc_window_system_libs opengl32 gdi32 dwmapi user32)
else()
  set(bc_window_system_libs PkgConfig::GLFW OpenGL::GL)
endif()
