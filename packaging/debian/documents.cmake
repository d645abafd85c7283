# Run by CPack over the staged installation before it makes the Debian package. Debian
# strips a program of its symbols and of the compiler's notes as well, wants the manual
# page and the changelog compressed and a copyright file beside the README, and keeps the
# licence's text once for every package, in /usr/share/common-licenses, which the
# copyright file names. A plain `cmake --install` does none of this.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(docs ${usr}/share/doc/zelvorn)
execute_process(COMMAND ${CPACK_ZELVORN_STRIP} --remove-section=.comment --remove-section=.note
                        --strip-unneeded ${usr}/${CPACK_ZELVORN_PROGRAM} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${docs}/COPYING)
file(COPY ${CPACK_ZELVORN_PACKAGING_DIR}/copyright ${CPACK_ZELVORN_PACKAGING_DIR}/changelog
     DESTINATION ${docs})
# The tags lintian gets wrong for this package, each with the reason.
file(MAKE_DIRECTORY ${usr}/share/lintian/overrides)
file(COPY_FILE ${CPACK_ZELVORN_PACKAGING_DIR}/lintian-overrides
     ${usr}/share/lintian/overrides/zelvorn)
file(GLOB_RECURSE pages ${usr}/share/man/*.6)
foreach(file ${pages} ${docs}/changelog)
  # -n: no name or time stamp inside, so the same sources give the same package.
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
