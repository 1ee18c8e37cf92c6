# Writes the site's service worker from web/site/service-worker.js with this
# build's files in: each file's SHA-256, as a JSON object, and the build's
# hash, the SHA-256 of those files' `sha256sum` listing (in name order),
# which names the worker's cache. Run by the build once every other file of
# the site is made (web/CMakeLists.txt):
#
#   cmake -DSITE_DIR=DIR -DFILES=NAME,NAME,... -DTEMPLATE=FILE -P ServiceWorker.cmake
#
# writes DIR/service-worker.js.

string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(listing "")
set(json "")
foreach(name IN LISTS files)
    file(SHA256 "${SITE_DIR}/${name}" sha256)
    string(APPEND listing "${sha256}  ${name}\n")
    if(json)
        string(APPEND json ",")
    endif()
    string(APPEND json "\"${name}\":\"${sha256}\"")
endforeach()
string(SHA256 CURVILLON_SITE_BUILD "${listing}")
set(CURVILLON_SITE_FILES "{${json}}")
file(READ "${TEMPLATE}" worker)
string(CONFIGURE "${worker}" worker @ONLY)
file(WRITE "${SITE_DIR}/service-worker.js" "${worker}")
