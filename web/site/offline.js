// Played offline once visited: the service worker caches the folder. Only
// over http(s); opened as files, the folder works as before without it.
'use strict';
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  navigator.serviceWorker.register('sw.js').catch(function(error) { console.warn('No offline copy: ' + error); });
}
