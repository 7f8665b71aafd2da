# Writes the site's service worker (cmake -P): the build named by a hash of
# the site's files, and the list of files it keeps. WWW is the site's folder,
# TEMPLATE the worker's source.
file(GLOB_RECURSE site RELATIVE ${WWW} ${WWW}/*)
# Compressed copies that a server may keep beside the files are not the site's.
list(FILTER site EXCLUDE REGEX "(^sw\\.js|\\.gz)$")
list(SORT site)
set(hashes "")
set(names "")
foreach(file ${site})
  file(SHA256 ${WWW}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND names "\"${file}\"")
endforeach()
list(JOIN names ",\n    " FILES)
string(SHA256 BUILD "${hashes}")
string(SUBSTRING ${BUILD} 0 16 BUILD)
configure_file(${TEMPLATE} ${WWW}/sw.js @ONLY)
