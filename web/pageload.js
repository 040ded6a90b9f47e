// Loading the program: its script and its WebAssembly, with a sign of how far the download has
// come, and a plain message naming the file when one is missing, damaged or cannot be read.
// Load it after doshost.js, which has made the Module: this script fetches the program into it.
'use strict';

(function () {
  const program = document.body.dataset.program;
  const title = document.title;
  const loading = document.getElementById('loading');
  const progress = document.getElementById('loading-progress');
  const failure = document.getElementById('failure');
  const statusLine = document.getElementById('status');
  const Module = window.Module;
  let failed = false;

  function fail(message) {
    if (failed) return;
    failed = true;
    if (loading) loading.hidden = false;
    if (progress) progress.hidden = true;
    failure.textContent = message;
    failure.hidden = false;
    document.body.dataset.failure = message;
    statusLine.textContent = message;
  }

  function fromDisk(file) {
    return `This page was opened from the disk, where the browser does not let it read ${file}. ` +
      'Open it through a web server instead: in the source folder, ./run web serves it at ' +
      `http://127.0.0.1:8000/${program}.html (any static web server will do).`;
  }

  function showProgress(received, total) {
    if (!progress) return;
    if (total > 0) {
      progress.max = total;
      progress.value = Math.min(received, total);
    }
    progress.title = `${Math.round(received / 1024)} KB`;
  }

  // The WebAssembly, fetched here rather than by the program's script so that its progress is
  // shown and a failure names it; it is still compiled as it arrives.
  Module.instantiateWasm = (imports, receive) => {
    const file = program + '.wasm';
    fetch(file).then((response) => {
      if (!response.ok)
        throw new Error(response.status === 404 ? `${file} is missing from the site (HTTP 404).`
          : `${file} could not be fetched (HTTP ${response.status}).`);
      const total = Number(response.headers.get('Content-Length')) || 0;
      let received = 0;
      const counted = response.body.pipeThrough(new TransformStream({
        transform(chunk, controller) {
          received += chunk.byteLength;
          showProgress(received, total);
          controller.enqueue(chunk);
        },
      }));
      const body = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
      return WebAssembly.instantiateStreaming(body, imports).catch((error) => {
        if (error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError)
          throw new Error(`${file} is damaged and cannot run (${error.message}).`);
        throw error;
      });
    }).then((result) => receive(result.instance, result.module), (error) => {
      if (location.protocol === 'file:' && error instanceof TypeError) fail(fromDisk(file));
      else fail(error instanceof TypeError ? `${file} could not be fetched (${error.message}). ` +
        'Check the connection, then reload the page.' : error.message);
    });
    return {};
  };

  const aborted = Module.onAbort;
  Module.onAbort = (what) => {
    if (failed) return;
    if (aborted) aborted(what);
    statusLine.textContent = `${title} stopped on an error: ${what}.`;
  };

  window.doshostPage.ready.then(() => {
    if (loading) loading.hidden = true;
  });

  const script = document.createElement('script');
  script.src = program + '.js';
  script.addEventListener('error', () => {
    fail(location.protocol === 'file:' ? fromDisk(script.src.split('/').pop())
      : `${program}.js is missing from the site or could not be fetched.`);
  });
  document.body.appendChild(script);
})();
