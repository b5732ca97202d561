// Under node the .wasm beside the module is read here, so that no fetch is tried.
if (talvoranNode && !Module['wasmBinary'] && !Module['instantiateWasm']) {
  Module['wasmBinary'] = require('node:fs').readFileSync(talvoranWasmFile);
}
