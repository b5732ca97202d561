# Run by the talvoran_site target: copies the page (its index.html written from the
# model's tables, PAGE_INDEX, and its other files, PAGE_FILES, a list split at
# commas), the resources and the model's module into SITE_DIR, then
# writes the service worker with VERSION, a digest of everything it serves and the
# list of those files.
file(MAKE_DIRECTORY ${SITE_DIR})

get_filename_component(model_dir ${MODEL_MODULE} DIRECTORY)
string(REPLACE "," ";" page_files "${PAGE_FILES}")
set(sources
    ${PAGE_INDEX} ${page_files}
    ${RESOURCES_DIR}/about_picture.jpg
    ${RESOURCES_DIR}/icons/talvoran.svg ${RESOURCES_DIR}/icons/talvoran.png
    ${MODEL_MODULE} ${model_dir}/talvoran-model.wasm)

set(digests "")
set(names "")
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  list(APPEND names "\"${name}\"")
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
list(JOIN names ", " TALVORAN_SITE_FILES)
configure_file(${PAGE_DIR}/sw.js ${SITE_DIR}/sw.js @ONLY)
# Newer than its inputs even when its text is unchanged, so the build step is done.
file(TOUCH ${SITE_DIR}/sw.js)
