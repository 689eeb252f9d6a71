# The checks of the program as a user meets it: its window under Xvfb (the Windows
# programs' under Wine too), the service under Wine, the install and the sources'
# formatting. Each runs a script; one that finds no Xvfb, no Wine or no build to
# check exits 77, which ctest counts as skipped, and says why. The Windows programs
# are taken from their own build trees when the checks run, so build those first.
set(BRINDLECREST_WIN64_BUILD "${CMAKE_SOURCE_DIR}/build/win64" CACHE PATH
    "The win64 build tree whose programs the checks run under Wine")
set(BRINDLECREST_WIN32_BUILD "${CMAKE_SOURCE_DIR}/build/win32" CACHE PATH
    "The win32 build tree whose program the window check runs under Wine")

set(checks ${CMAKE_SOURCE_DIR}/analyzer/tests/checks)
set(linux_exe $<TARGET_FILE:brindlecrest>)
set(win64_exe ${BRINDLECREST_WIN64_BUILD}/analyzer/brindlecrest.exe)
set(win32_exe ${BRINDLECREST_WIN32_BUILD}/analyzer/brindlecrest.exe)

function(bc_check name labels)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" SKIP_RETURN_CODE 77 TIMEOUT 1800)
endfunction()

bc_check(FormatCheck.ClangFormat14 lint ${CMAKE_SOURCE_DIR}/scripts/check-format)
bc_check(InstallCheck.MenuEntryMetainfoAndIcons install ${checks}/install ${CMAKE_BINARY_DIR})
bc_check(WindowCheck.Linux window ${checks}/window --linux ${linux_exe} --win64 none --win32 none)
bc_check(WindowCheck.Win64 "window;wine" ${checks}/window --linux none --win64 ${win64_exe} --win32 none)
bc_check(WindowCheck.Win32 "window;wine" ${checks}/window --linux none --win64 none --win32 ${win32_exe})
bc_check(WindowDeleteCheck.Linux window ${checks}/window-delete ${linux_exe})
bc_check(WindowScaleCheck.Linux window ${checks}/window-dpi --linux ${linux_exe} --win64 none)
bc_check(WindowScaleCheck.Win64 "window;wine" ${checks}/window-dpi --linux none --win64 ${win64_exe})
bc_check(WineServiceCheck.Win64 wine ${checks}/wine-service ${BRINDLECREST_WIN64_BUILD})
# One Wine prefix for every tree (scripts/wine-env): its checks take turns (the
# scaled window's prefix starts as a copy of it).
set_tests_properties(WindowCheck.Win64 WindowScaleCheck.Win64 WineServiceCheck.Win64 WindowCheck.Win32
                     PROPERTIES RESOURCE_LOCK wineprefix)
