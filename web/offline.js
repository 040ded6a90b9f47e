// Keeps the site for use without the server: registers the service worker (serviceWorker.js),
// which keeps a copy of every file of the site, once the page has what it needs to run (a
// program page once its program shows its first picture), so that it never slows a start.
'use strict';

(function () {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  function register() {
    navigator.serviceWorker.register('serviceWorker.js').catch((error) =>
      console.warn('The site cannot be kept for use offline:', error));
  }
  if (window.doshostPage) window.doshostPage.ready.then(register);
  else if (document.readyState === 'complete') register();
  else window.addEventListener('load', register);
})();
