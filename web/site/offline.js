// Played offline once visited: the service worker caches the folder. Only
// over http(s); opened as files, the folder works as before without it.
// Registered once the page has loaded, so that the worker's first fetches
// of the whole folder do not hold up the page's own.
'use strict';
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  window.addEventListener('load', function() {
    navigator.serviceWorker.register('sw.js').catch(function(error) { console.warn('No offline copy: ' + error); });
  });
}
