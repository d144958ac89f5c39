// The control bar of a game page, shared by its scripts (level.js, page.js,
// and whatever adds a control): its buttons act on a press and never take
// the keyboard's focus from the game, and its status line says what the
// game is doing, a part a line, each part set by the script that knows it.
// Loaded first.
'use strict';

var GomokuBar = (function() {
  function onPress(button, action) {
    button.addEventListener('pointerdown', function(event) { event.preventDefault(); });
    button.addEventListener('click', function() {
      action();
      if (document.activeElement === button) button.blur();
    });
  }

  // The parts in the order they are first set; a part hidden keeps its
  // room, so that the picture is not laid out again each time it shows.
  var status = document.getElementById('status');
  var parts = {};
  function setStatus(name, text, shown) {
    if (!status) return;
    var part = parts[name];
    if (!part) {
      part = parts[name] = document.createElement('span');
      part.className = 'status-' + name;
      status.appendChild(part);
    }
    part.textContent = text;
    part.hidden = !text;
    part.style.visibility = shown === false ? 'hidden' : 'visible';
  }

  return {onPress: onPress, setStatus: setStatus};
})();
