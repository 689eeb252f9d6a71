# The day a build of the sources is released, for the AppStream metainfo:
# SOURCE_DATE_EPOCH's when it is set, else the last commit's (as scripts/release
# dates the archives), else today for sources outside git.
#   bc_release_date(<out variable> <source folder>)
function(bc_release_date out source_dir)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  find_program(BC_GIT git)
  if(epoch STREQUAL "" AND BC_GIT)
    # Only the source folder's own history: not that of a repository it was unpacked into.
    get_filename_component(above "${source_dir}" DIRECTORY)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env GIT_CEILING_DIRECTORIES=${above} ${BC_GIT} -C ${source_dir} log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
      set(epoch "")
    endif()
  endif()
  # string(TIMESTAMP) takes its time from SOURCE_DATE_EPOCH.
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  string(TIMESTAMP date "%Y-%m-%d" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  set(${out} ${date} PARENT_SCOPE)
endfunction()
