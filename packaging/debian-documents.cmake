# Run by CPack over the staged installation before it makes the Debian package. Debian
# keeps a game's program in /usr/games (its data, found from there as
# ../share/games/zelvorn, stays where the install rules put it), wants the manual page and
# the changelog compressed, and a copyright file beside the README. A plain `cmake --install` does
# none of this.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(docs ${usr}/share/doc/zelvorn)
file(RENAME ${usr}/bin ${usr}/games)
file(COPY ${CPACK_ZELVORN_PACKAGING_DIR}/copyright ${CPACK_ZELVORN_PACKAGING_DIR}/changelog
     DESTINATION ${docs})
file(GLOB_RECURSE pages ${usr}/share/man/*.6)
foreach(file ${pages} ${docs}/changelog)
  # -n: no name or time stamp inside, so the same sources give the same package.
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
