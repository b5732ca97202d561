// Under node the emitted ES module has neither require nor __dirname, which the
// loader's node code uses, and node's fetch cannot read the .wasm from a file URL:
// both are given here. In a browser or a worker all three stay undefined.
const talvoranNode = typeof process == 'object' && typeof process.versions == 'object' &&
    typeof process.versions.node == 'string';
const require = talvoranNode
    ? (await import('node:module')).createRequire(import.meta.url) : undefined;
const __dirname = talvoranNode
    ? require('node:path').dirname(require('node:url').fileURLToPath(import.meta.url)) : undefined;
const talvoranWasmFile = talvoranNode
    ? require('node:url').fileURLToPath(import.meta.url.replace(/\.mjs$/, '.wasm')) : undefined;
