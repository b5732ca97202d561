# Run by CPack on the staging tree before the .deb is built (see
# TalvoranPackage.cmake): strips the programs, adds the Debian documentation
# files and lintian's overrides, and compresses the manual pages, as Debian
# policy asks.
set(_root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(_doc "${_root}/share/doc/${CPACK_PACKAGE_NAME}")
set(_file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(_dir_mode ${_file_mode} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)

# -n keeps the name and time stamp out, so the same input packs the same bytes.
function(_talvoran_gzip file)
  execute_process(COMMAND "${CPACK_TALVORAN_GZIP}" -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD "${file}.gz" PERMISSIONS ${_file_mode})
endfunction()

foreach(dir "${_root}/share" "${_root}/share/doc" "${_doc}")
  file(MAKE_DIRECTORY "${dir}")
  file(CHMOD "${dir}" PERMISSIONS ${_dir_mode})
endforeach()
file(COPY "${CPACK_TALVORAN_PACKAGING_DIR}/copyright" "${CPACK_TALVORAN_PACKAGING_DIR}/changelog"
     DESTINATION "${_doc}" FILE_PERMISSIONS ${_file_mode})
# A native package: no upstream changelog beside it, so the name is changelog.gz.
_talvoran_gzip("${_doc}/changelog")

set(_overrides "${_root}/share/lintian/overrides")
foreach(dir "${_root}/share/lintian" "${_overrides}")
  file(MAKE_DIRECTORY "${dir}")
  file(CHMOD "${dir}" PERMISSIONS ${_dir_mode})
endforeach()
file(COPY_FILE "${CPACK_TALVORAN_PACKAGING_DIR}/lintian-overrides"
     "${_overrides}/${CPACK_PACKAGE_NAME}")
file(CHMOD "${_overrides}/${CPACK_PACKAGE_NAME}" PERMISSIONS ${_file_mode})

file(GLOB_RECURSE _pages "${_root}/share/man/*")
list(FILTER _pages EXCLUDE REGEX "\\.gz$")
foreach(page IN LISTS _pages)
  _talvoran_gzip("${page}")
endforeach()

# Every ELF file, found by its magic number rather than by its place.
file(GLOB_RECURSE _files LIST_DIRECTORIES false "${_root}/*")
foreach(f IN LISTS _files)
  if(IS_SYMLINK "${f}")
    continue()
  endif()
  file(READ "${f}" _magic LIMIT 4 HEX)
  if(_magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_TALVORAN_STRIP}" --remove-section=.comment
                            --remove-section=.note "${f}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
