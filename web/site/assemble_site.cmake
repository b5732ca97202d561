# Run by the talvoran_site target: copies the page (its index.html written from the
# model's tables, PAGE_INDEX, and its other files, PAGE_FILES, a list split at
# commas), the resources and the model's module into SITE_DIR, then writes the
# service worker with VERSION, a digest of everything it serves and the build's
# manifest: each file's name and SHA-256, which the worker checks every download
# against.
file(MAKE_DIRECTORY ${SITE_DIR})

get_filename_component(model_dir ${MODEL_MODULE} DIRECTORY)
string(REPLACE "," ";" page_files "${PAGE_FILES}")
set(sources
    ${PAGE_INDEX} ${page_files}
    ${RESOURCES_DIR}/about_picture.jpg
    ${RESOURCES_DIR}/icons/talvoran.svg ${RESOURCES_DIR}/icons/talvoran.png
    ${MODEL_MODULE} ${model_dir}/talvoran-model.wasm)

# The build's name comes from what the files are before index.html is stamped with it,
# the worker's own code among them, so that a change to any gives another build.
file(SHA256 ${PAGE_DIR}/sw.js worker_digest)
set(digests "sw.js ${worker_digest}\n")
set(names "")
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  list(APPEND names ${name})
  get_filename_component(source_dir ${source} DIRECTORY)
  get_filename_component(source_dir ${source_dir} REALPATH)
  get_filename_component(site_dir ${SITE_DIR} REALPATH)
  if(NOT source_dir STREQUAL site_dir)
    file(COPY_FILE ${source} ${SITE_DIR}/${name})
  endif()
  file(SHA256 ${source} digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()

string(SHA256 site_digest "${digests}")
string(SUBSTRING ${site_digest} 0 16 TALVORAN_SITE_DIGEST)
set(TALVORAN_VERSION ${VERSION})
# The page knows its build, and each of its modules is imported with it in its address,
# through the import map; the worker serves a page its own build's files.
set(build talvoran-${VERSION}-${TALVORAN_SITE_DIGEST})
set(imports "")
foreach(name IN LISTS names)
  if(name MATCHES "\\.m?js$")
    list(APPEND imports "\"./${name}\": \"./${name}?b=${build}\"")
  endif()
endforeach()
list(JOIN imports ", " imports)
file(READ ${PAGE_INDEX} index_text)
string(REPLACE "@IMPORT_MAP@" "{\"imports\": {${imports}}}" index_text "${index_text}")
string(REPLACE "@BUILD@" "${build}" index_text "${index_text}")
file(WRITE ${SITE_DIR}/index.html "${index_text}")

# The manifest: each file as the site serves it. One line of JSON, so that a reader of
# the worker finds it whole.
set(manifest "")
foreach(name IN LISTS names)
  file(SHA256 ${SITE_DIR}/${name} digest)
  list(APPEND manifest "\"${name}\": \"${digest}\"")
endforeach()
list(JOIN manifest ", " TALVORAN_SITE_MANIFEST)
configure_file(${PAGE_DIR}/sw.js ${SITE_DIR}/sw.js @ONLY)
# Newer than its inputs even when its text is unchanged, so the build step is done.
file(TOUCH ${SITE_DIR}/sw.js)
