// The page around either edition: the picture fitted to the room the control
// bar leaves, Alt+Enter for the full screen, the pointer of the graphics
// edition (a tap is a left click, a long press a right click), the buttons
// that stand for the game's keys, the Cyrillic toggle, what a screen reader
// is told, the last game offered for saving, and the notice when the program
// has ended. Loaded before the program's own script, which reads the Module
// settings made here.
'use strict';

var Module = (function() {
  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var longPress_ms = 500;
  // Whole multiples of the picture are kept while they fill this much of
  // the room; below it the picture takes all the room, still sharp.
  var leastWholeFill = 0.8;

  function layout() {
    var ratio = window.devicePixelRatio || 1;
    var room = stage.getBoundingClientRect();
    var fit = Math.min(room.width * ratio / canvas.width, room.height * ratio / canvas.height);
    if (!(fit > 0)) return;
    var whole = Math.floor(fit);
    var scale = whole >= 1 && whole >= leastWholeFill * fit ? whole : fit;
    canvas.style.width = (Math.floor(canvas.width * scale) / ratio) + 'px';
    canvas.style.height = (Math.floor(canvas.height * scale) / ratio) + 'px';
  }
  // The room changes with the window, a rotation, the full screen and the bar.
  if (window.ResizeObserver) new ResizeObserver(layout).observe(stage);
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

  // A control of the bar acts on a click but never takes the focus: the
  // keys typed next go to the game, not to the button.
  function onPress(button, action) {
    button.addEventListener('pointerdown', function(event) { event.preventDefault(); });
    button.addEventListener('click', function() {
      action();
      if (document.activeElement === button) button.blur();
    });
  }

  var toggle = document.getElementById('cyrillic');
  var cyrillic = false;
  function setCyrillic(on) {
    cyrillic = on;
    if (toggle) toggle.setAttribute('aria-pressed', on ? 'true' : 'false');
    if (Module['_gomoku_web_set_scroll_lock']) Module['_gomoku_web_set_scroll_lock'](on ? 1 : 0);
  }
  if (toggle) onPress(toggle, function() { setCyrillic(!cyrillic); });

  // The key buttons dispatch the key's own event to the window, where the
  // program's key handler reads it as it reads the keyboard. Shown at first
  // where the pointer is a finger; the Keys toggle holds for this visit.
  var keys = document.getElementById('keys');
  var showKeys = document.getElementById('show-keys');
  var keysShownSetting = 'gomoku-keys-shown';
  var screenName = 'board';
  function sendKey(code, key) {
    var init = {code: code, key: key, bubbles: true, cancelable: true};
    window.dispatchEvent(new KeyboardEvent('keydown', init));
    window.dispatchEvent(new KeyboardEvent('keyup', init));
  }
  function setKeysShown(shown) {
    keys.hidden = !shown;
    showKeys.setAttribute('aria-pressed', shown ? 'true' : 'false');
  }
  // Only the buttons of the keys the screen shown reads.
  function showScreenKeys(name) {
    screenName = name;
    var buttons = keys.querySelectorAll('button[data-screen]');
    for (var i = 0; i < buttons.length; ++i) buttons[i].hidden = buttons[i].getAttribute('data-screen') !== name;
  }
  var buttons = keys.querySelectorAll('button[data-code]');
  for (var i = 0; i < buttons.length; ++i) {
    (function(button) {
      onPress(button, function() { sendKey(button.getAttribute('data-code'), button.getAttribute('data-key')); });
    })(buttons[i]);
  }
  onPress(showKeys, function() {
    setKeysShown(keys.hidden);
    try { sessionStorage.setItem(keysShownSetting, keys.hidden ? '0' : '1'); } catch (e) { /* storage refused */ }
  });
  var remembered = null;
  try { remembered = sessionStorage.getItem(keysShownSetting); } catch (e) { /* storage refused */ }
  setKeysShown(remembered !== null ? remembered === '1' : window.matchMedia('(pointer: coarse)').matches);
  showScreenKeys(screenName);
  layout();
  document.body.classList.add('laid-out');

  // New lines of the live region are read out; the oldest go, unread again.
  var said = document.getElementById('said');
  var linesKept = 4;
  function say(text) {
    var line = document.createElement('p');
    line.textContent = text;
    said.appendChild(line);
    while (said.childNodes.length > linesKept) said.removeChild(said.firstChild);
  }

  // The last game the program has handed over, as the SGF that --record
  // writes, made here: Save this game downloads it, with no network.
  var save = document.getElementById('save');
  var gameRecord = '';
  var recordName = '';
  var recordAddress = null;
  function twoDigits(n) { return (n < 10 ? '0' : '') + n; }
  function offerGameRecord(text) {
    var now = new Date();
    var edition = location.pathname.replace(/^.*\//, '').replace(/\.html$/, '') || 'gomoku';
    recordName = edition + '-' + now.getFullYear() + '-' + twoDigits(now.getMonth() + 1) + '-' +
                 twoDigits(now.getDate()) + '-' + twoDigits(now.getHours()) + twoDigits(now.getMinutes()) +
                 twoDigits(now.getSeconds()) + '.sgf';
    gameRecord = text;
    save.hidden = false;
  }
  onPress(save, function() {
    if (recordAddress !== null) URL.revokeObjectURL(recordAddress);
    recordAddress = URL.createObjectURL(new Blob([gameRecord], {type: 'application/x-go-sgf'}));
    var link = document.createElement('a');
    link.href = recordAddress;
    link.download = recordName;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
  });

  canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

  if (canvas.hasAttribute('data-pointer')) {
    var touch = null;  // the long-press timer and whether it fired
    // A button change made while the program was not showing the pointer
    // was made at a program not listening: the program is told the buttons
    // as they are and forgets the change, as the desktop's driver does. The
    // browser holds events while the program runs and hands them over late,
    // with the time they were made.
    var report = function(event, buttons, made_ms) {
      var box = canvas.getBoundingClientRect();
      if (box.width <= 0 || box.height <= 0 || !Module['_gomoku_web_pointer']) return;
      var x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
      var y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
      var listening = Module['pointerShown_ms'];
      if (listening === undefined || listening < 0 || made_ms < listening) {
        Module['_gomoku_web_pointer_unheard'](x, y, buttons);
      } else {
        Module['_gomoku_web_pointer'](x, y, buttons);
      }
    };
    var mouseButtons = function(event) { return event.buttons & 7; };
    canvas.addEventListener('pointerdown', function(event) {
      event.preventDefault();
      try { canvas.setPointerCapture(event.pointerId); } catch (e) { /* a pointer no longer down */ }
      if (event.pointerType !== 'touch') {
        report(event, mouseButtons(event), event.timeStamp);
        return;
      }
      report(event, 0, event.timeStamp);
      var started = event;
      touch = {fired: false, timer: setTimeout(function() {
        touch.fired = true;
        var now = performance.now();
        report(started, 2, now);
        report(started, 0, now);
      }, longPress_ms)};
    });
    canvas.addEventListener('pointermove', function(event) {
      report(event, event.pointerType === 'touch' ? 0 : mouseButtons(event), event.timeStamp);
    });
    var release = function(event) {
      if (event.pointerType !== 'touch') {
        report(event, mouseButtons(event), event.timeStamp);
        return;
      }
      if (!touch) return;
      clearTimeout(touch.timer);
      if (!touch.fired && event.type === 'pointerup') {
        report(event, 1, event.timeStamp);
        report(event, 0, event.timeStamp);
      }
      touch = null;
    };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
  }

  var screenNotes = ['board', 'prompt', 'boss', 'credits'];
  return {
    canvas: canvas,
    onCanvasSize: layout,
    // From the program: what a screen reader should hear, and which screen
    // it shows (the keys buttons follow it).
    onSay: say,
    onScreen: function(number) { showScreenKeys(screenNotes[number] || 'board'); },
    onGameRecord: offerGameRecord,
    // The computer's level for the program (level.js).
    level: typeof GomokuLevel !== 'undefined' ? GomokuLevel.chosen : 0,
    onProgramEnd: function() {
      keys.hidden = true;
      say('The game has ended.');
      document.getElementById('ended').hidden = false;
      var again = document.getElementById('again');
      again.addEventListener('click', function() { location.reload(); });
      again.focus();
    },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
  };
})();
