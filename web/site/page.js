// The page around either edition: the canvas scaled by whole multiples on a
// black page, Alt+Enter for the full screen, the pointer of the graphics
// edition (a tap is a left click, a long press a right click), the Cyrillic
// toggle, and the notice when the program has ended. Loaded before the
// program's own script, which reads the Module settings made here.
'use strict';

var Module = (function() {
  var canvas = document.getElementById('screen');
  var longPress_ms = 500;

  // The largest whole multiple of the picture that fits, in device pixels.
  function layout() {
    var ratio = window.devicePixelRatio || 1;
    var scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / canvas.width,
                                                 window.innerHeight * ratio / canvas.height)));
    canvas.style.width = (canvas.width * scale / ratio) + 'px';
    canvas.style.height = (canvas.height * scale / ratio) + 'px';
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();

  // Registered before the program's own key handler, so it never sees these.
  window.addEventListener('keydown', function(event) {
    if (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (event.repeat) return;
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() {});
      }
    } else if (event.code === 'ScrollLock') {
      event.stopImmediatePropagation();
      if (!event.repeat) setCyrillic(!cyrillic);
    }
  });

  var toggle = document.getElementById('cyrillic');
  var cyrillic = false;
  function setCyrillic(on) {
    cyrillic = on;
    if (toggle) toggle.setAttribute('aria-pressed', on ? 'true' : 'false');
    if (Module['_gomoku_web_set_scroll_lock']) Module['_gomoku_web_set_scroll_lock'](on ? 1 : 0);
  }
  if (toggle) {
    toggle.addEventListener('click', function() {
      setCyrillic(!cyrillic);
      toggle.blur();  // keys go to the game again, not to the button
    });
  }

  canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

  if (canvas.hasAttribute('data-pointer')) {
    var touch = null;  // the long-press timer and whether it fired
    var report = function(event, buttons) {
      var box = canvas.getBoundingClientRect();
      if (box.width <= 0 || box.height <= 0 || !Module['_gomoku_web_pointer']) return;
      var x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
      var y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
      Module['_gomoku_web_pointer'](x, y, buttons);
    };
    var mouseButtons = function(event) { return event.buttons & 7; };
    canvas.addEventListener('pointerdown', function(event) {
      event.preventDefault();
      canvas.setPointerCapture(event.pointerId);
      if (event.pointerType !== 'touch') {
        report(event, mouseButtons(event));
        return;
      }
      report(event, 0);
      var started = event;
      touch = {fired: false, timer: setTimeout(function() {
        touch.fired = true;
        report(started, 2);
        report(started, 0);
      }, longPress_ms)};
    });
    canvas.addEventListener('pointermove', function(event) {
      report(event, event.pointerType === 'touch' ? 0 : mouseButtons(event));
    });
    var release = function(event) {
      if (event.pointerType !== 'touch') {
        report(event, mouseButtons(event));
        return;
      }
      if (!touch) return;
      clearTimeout(touch.timer);
      if (!touch.fired && event.type === 'pointerup') {
        report(event, 1);
        report(event, 0);
      }
      touch = null;
    };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
  }

  return {
    canvas: canvas,
    onCanvasSize: layout,
    onProgramEnd: function() {
      document.getElementById('ended').hidden = false;
      var again = document.getElementById('again');
      again.addEventListener('click', function() { location.reload(); });
      again.focus();
    },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
  };
})();
