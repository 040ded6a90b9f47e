# Writes the site's service worker (serviceWorker.js) from its template: the list of the site's
# files it keeps, and a version made of their contents, so that the worker changes whenever
# any file of the site does.
#   cmake -DSITE_DIR=... -DTEMPLATE=... -DFILES="a;b;..." -P writeServiceWorker.cmake
set(hashes "")
set(quoted "")
foreach(file ${FILES})
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND hashes "${file}:${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
list(JOIN quoted ", " SITE_FILES)
configure_file(${TEMPLATE} ${SITE_DIR}/serviceWorker.js @ONLY)
