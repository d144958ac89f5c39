// The page around either edition: the seed its address may fix, the picture
// fitted to the room the control bar leaves, Alt+Enter for the full screen,
// the pointer of the graphics edition (a tap is a left click, a long press a
// right click), the buttons that stand for the game's keys, the Cyrillic
// toggle, what a screen reader is told, the computer thinking, the last
// game offered for saving (and offered again before another level starts
// the edition again), and the notice when the program has ended. Loaded
// after bar.js and level.js and before the program's own script, which
// reads the Module settings made here.
'use strict';

var Module = (function() {
  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var picture = document.getElementById('picture');

  // ?seed=N fixes the games: N a whole number from 0 to 2^64 - 1, as the
  // programs' --seed takes it. Any other seed stops the page before the
  // program starts, saying why, as a bad --seed stops a program.
  var seed;
  var refusal = null;
  var seedText = new URLSearchParams(location.search).get('seed');
  if (seedText !== null) {
    if (/^[0-9]+$/.test(seedText) && BigInt(seedText) <= BigInt('18446744073709551615')) {
      seed = BigInt(seedText);
    } else {
      var shown = seedText.length > 24 ? seedText.slice(0, 24) + '\u2026' : seedText;
      refusal = 'The address\'s seed= wants a whole number from 0 to 18446744073709551615, not \'' + shown +
                '\': the game was not started.';
    }
  }
  var longPress_ms = 500;
  // Whole multiples of the picture are kept while they fill this much of
  // the room; below it the picture takes all the room, still sharp.
  var leastWholeFill = 0.8;

  // At a fractional scale nearest pixels come out one and two device pixels
  // wide by turns. There the picture is shown through a second canvas of the
  // device's own pixels, each the average of the picture's pixels it covers
  // (a whole-number scale up to the limit, then one smooth step down): every
  // line keeps its light, and only its edges are blended.
  var smooth = document.getElementById('smooth');
  var smoothing = null;  // the taps of each device column and row, and the image
  var lastPicture = null;  // the picture's RGBA pixels, as last presented
  function taps(from, to) {
    var scale = to / from;
    var most = Math.ceil(from / to) + 1;
    var first = new Int32Array(to), count = new Int32Array(to), weight = new Int32Array(to * most);
    for (var o = 0; o < to; ++o) {
      var start = o / scale, end = (o + 1) / scale;
      var at = Math.floor(start), sum = 0, heaviest = 0;
      first[o] = at;
      for (var k = 0; at + k < from && at + k < end; ++k) {
        var covered = Math.min(end, at + k + 1) - Math.max(start, at + k);
        var w = Math.round(covered * scale * 256);
        weight[o * most + k] = w;
        sum += w;
        if (w > weight[o * most + heaviest]) heaviest = k;
      }
      count[o] = k;
      weight[o * most + heaviest] += 256 - sum;  // whole light: the weights add up to one
    }
    return {first: first, count: count, weight: weight, most: most, scale: scale};
  }
  function setSmooth(width_px, height_px) {
    if (!width_px) {
      smoothing = null;
      smooth.hidden = true;
      return;
    }
    if (!smoothing || smoothing.width !== width_px || smoothing.height !== height_px ||
        smoothing.from !== canvas.width + 'x' + canvas.height) {
      smooth.width = width_px;
      smooth.height = height_px;
      var context = smooth.getContext('2d', {alpha: false});
      smoothing = {width: width_px, height: height_px, from: canvas.width + 'x' + canvas.height, context: context,
                   image: context.createImageData(width_px, height_px),
                   columns: taps(canvas.width, width_px), rows: taps(canvas.height, height_px)};
      if (lastPicture) drawSmooth(lastPicture, 0, 0, canvas.width - 1, canvas.height - 1);
    }
    smooth.hidden = false;
  }
  // Redraws the device pixels that the picture's rectangle (edges included) reaches.
  function drawSmooth(pixels, left, top, right, bottom) {
    lastPicture = pixels;
    var s = smoothing;
    if (!s) return;
    var columns = s.columns, rows = s.rows, from = canvas.width;
    var x0 = Math.floor(left * columns.scale), x1 = Math.min(s.width, Math.ceil((right + 1) * columns.scale));
    var y0 = Math.floor(top * rows.scale), y1 = Math.min(s.height, Math.ceil((bottom + 1) * rows.scale));
    var out = s.image.data;
    for (var y = y0; y < y1; ++y) {
      var rowFirst = rows.first[y], rowCount = rows.count[y], rowTaps = y * rows.most;
      for (var x = x0; x < x1; ++x) {
        var columnFirst = columns.first[x], columnCount = columns.count[x], columnTaps = x * columns.most;
        var red = 0, green = 0, blue = 0;
        for (var j = 0; j < rowCount; ++j) {
          var rowWeight = rows.weight[rowTaps + j], line = (rowFirst + j) * from;
          for (var i = 0; i < columnCount; ++i) {
            var w = rowWeight * columns.weight[columnTaps + i], p = (line + columnFirst + i) * 4;
            red += w * pixels[p];
            green += w * pixels[p + 1];
            blue += w * pixels[p + 2];
          }
        }
        var o = (y * s.width + x) * 4;
        out[o] = (red + 32768) >> 16;
        out[o + 1] = (green + 32768) >> 16;
        out[o + 2] = (blue + 32768) >> 16;
        out[o + 3] = 255;
      }
    }
    if (x1 > x0 && y1 > y0) s.context.putImageData(s.image, 0, 0, x0, y0, x1 - x0, y1 - y0);
  }

  // The picture is placed on whole device pixels, so that neither canvas is
  // resampled once more where it stands.
  function layout() {
    var ratio = window.devicePixelRatio || 1;
    var room = stage.getBoundingClientRect();
    var fit = Math.min(room.width * ratio / canvas.width, room.height * ratio / canvas.height);
    if (!(fit > 0)) return;
    var whole = Math.floor(fit);
    var scale = whole >= 1 && whole >= leastWholeFill * fit ? whole : fit;
    var width_px = Math.floor(canvas.width * scale), height_px = Math.floor(canvas.height * scale);
    picture.style.left = Math.floor((room.width * ratio - width_px) / 2) / ratio + 'px';
    picture.style.top = Math.floor((room.height * ratio - height_px) / 2) / ratio + 'px';
    canvas.style.width = (width_px / ratio) + 'px';
    canvas.style.height = (height_px / ratio) + 'px';
    if (scale === whole) setSmooth(0, 0); else setSmooth(width_px, height_px);
    placeAim();
  }
  // The room changes with the window, a rotation, the full screen and the bar.
  if (window.ResizeObserver) new ResizeObserver(layout).observe(stage);
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();
  // Registered before the program's own key handler, so it never sees these,
  // nor any key while the page asks whether to start again.
  window.addEventListener('keydown', function(event) {
    if (!restart.hidden) {
      event.stopImmediatePropagation();
      if (event.key === 'Escape') closeRestart(true);
      return;
    }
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
  var onPress = GomokuBar.onPress;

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
  // A change of the bar lays the picture out at once: waiting for the
  // resize observer would leave a frame with the bar over the picture.
  function setKeysShown(shown) {
    keys.hidden = !shown;
    showKeys.setAttribute('aria-pressed', shown ? 'true' : 'false');
    layout();
  }
  // Only the buttons of the keys the screen shown reads, the bar's own
  // (Take back, Hint) among them.
  function showScreenKeys(name) {
    screenName = name;
    var buttons = document.querySelectorAll('.bar button[data-screen]');
    for (var i = 0; i < buttons.length; ++i) buttons[i].hidden = buttons[i].getAttribute('data-screen') !== name;
    layout();
  }
  var buttons = document.querySelectorAll('.bar button[data-code]');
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

  // While the computer thinks (in its worker) the page goes on drawing, and
  // the bar says so; the live region once a move, not for autoplay's.
  var thinking = false;
  var thinkingWords = 'The computer is thinking\u2026';
  GomokuBar.setStatus('thinking', thinkingWords, false);
  function onThinking(on, autoplay) {
    thinking = on;
    GomokuBar.setStatus('thinking', thinkingWords, on);
    if (on && !autoplay) say('The computer is thinking.');
  }
  // A ?level= the page does not play, said as a refused seed is, in one
  // line; the game goes on at the visit's level.
  if (GomokuLevel.refusal) {
    console.error(GomokuLevel.refusal);
    say(GomokuLevel.refusal);
    GomokuBar.setStatus('refusal', GomokuLevel.refusal);
  }

  // The last game the program has handed over, as the SGF that --record
  // writes, made here: Save this game downloads it, with no network.
  var save = document.getElementById('save');
  var gameRecord = '';
  var recordName = '';
  var recordAddress = null;
  var recordSaved = true;  // nothing offered is lost
  function twoDigits(n) { return (n < 10 ? '0' : '') + n; }
  function offerGameRecord(text) {
    var now = new Date();
    var edition = location.pathname.replace(/^.*\//, '').replace(/\.html$/, '') || 'gomoku';
    recordName = edition + '-' + now.getFullYear() + '-' + twoDigits(now.getMonth() + 1) + '-' +
                 twoDigits(now.getDate()) + '-' + twoDigits(now.getHours()) + twoDigits(now.getMinutes()) +
                 twoDigits(now.getSeconds()) + '.sgf';
    gameRecord = text;
    recordSaved = false;
    save.hidden = false;
    layout();
  }
  function saveGame() {
    recordSaved = true;
    if (recordAddress !== null) URL.revokeObjectURL(recordAddress);
    recordAddress = URL.createObjectURL(new Blob([gameRecord], {type: 'application/x-go-sgf'}));
    var link = document.createElement('a');
    link.href = recordAddress;
    link.download = recordName;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
  }
  onPress(save, saveGame);

  // Another level starts the edition again. A game that would be lost (the
  // one in play, or the last one offered and not saved) is offered first,
  // as N offers the game in play, and the page asks before it starts again.
  var restart = document.getElementById('restart');
  var restartGo = null, offeredBefore = null;
  function closeRestart(goOn) {
    restart.hidden = true;
    // Going on with the game: the offer stands as it stood before.
    if (goOn && offeredBefore) {
      gameRecord = offeredBefore.record;
      recordName = offeredBefore.name;
      recordSaved = offeredBefore.saved;
      save.hidden = offeredBefore.hidden;
      layout();
    }
    offeredBefore = null;
    if (document.activeElement && restart.contains(document.activeElement)) document.activeElement.blur();
  }
  GomokuLevel.beforeRestart = function(level, go) {
    var before = {record: gameRecord, name: recordName, saved: recordSaved, hidden: save.hidden};
    var inPlay = ended.hidden && !!Module['_gomoku_web_offer_game_in_play'] &&
                 Module['_gomoku_web_offer_game_in_play']() !== 0;
    if (!inPlay && recordSaved) {
      go();
      return;
    }
    offeredBefore = inPlay ? before : null;
    restartGo = go;
    var words = 'Level ' + level + ' starts a new game' + (inPlay ? ': the game in progress ends.' : '.');
    restart.querySelector('p').textContent = words + ' Save this game first?';
    document.getElementById('restart-go').textContent = 'Start level ' + level;
    restart.hidden = false;
    say(words);
    document.getElementById('restart-save').focus();
  };
  document.getElementById('restart-save').addEventListener('click', saveGame);
  document.getElementById('restart-go').addEventListener('click', function() {
    closeRestart(false);
    if (restartGo) restartGo();
  });
  document.getElementById('restart-stay').addEventListener('click', function() { closeRestart(true); });

  canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

  // Where the pointer is a finger, a cell of the board is too small to hit
  // at once: a tap on the board aims, with a mark of the page's own a finger
  // wide around the cell, and a tap on the mark places the stone there. A
  // mouse still places at once.
  var coarse = window.matchMedia('(pointer: coarse)');
  var aim = document.getElementById('aim');
  var aimedCell = 0;  // the program's number for the cell, 0 for none
  var aimSize_css = 44;
  function cellCentre(cell) {
    var packed = Module['_gomoku_web_cell_centre'](cell);
    return {x: packed >> 16, y: packed & 0xFFFF};
  }
  // Inside the mark, the aimed cell itself stands out, from grid line to
  // grid line: on a phone the mark spans several cells.
  var aimCell = document.getElementById('aim-cell');
  function placeBox(box, centre, size, scale) {
    box.style.width = box.style.height = size + 'px';
    box.style.left = ((centre.x + 0.5) * scale - size / 2) + 'px';
    box.style.top = ((centre.y + 0.5) * scale - size / 2) + 'px';
  }
  function placeAim() {
    if (!aim) return;
    aim.hidden = aimCell.hidden = !aimedCell;
    if (!aimedCell) return;
    var scale = parseFloat(canvas.style.width) / canvas.width;
    var centre = cellCentre(aimedCell);
    var cell_px = cellCentre(aimedCell + 32).x - centre.x;
    // At least a finger's width, and wider than a cell on a large picture.
    placeBox(aim, centre, Math.max(aimSize_css, 2 * cell_px * scale), scale);
    placeBox(aimCell, centre, (cell_px + 1) * scale, scale);
  }
  function setAim(cell) {
    aimedCell = cell;
    placeAim();
  }
  // A key moves the program's own cursor: the mark no longer tells where it is.
  window.addEventListener('keydown', function() { if (aimedCell) setAim(0); });

  if (canvas.hasAttribute('data-pointer')) {
    var touch = null;  // the long-press timer and whether it fired
    // A button change made while the program was not showing the pointer
    // was made at a program not listening: the program is told the buttons
    // as they are and forgets the change, as the desktop's driver does. The
    // browser holds events while the program runs and hands them over late,
    // with the time they were made.
    var reportAt = function(x, y, buttons, made_ms) {
      var listening = Module['pointerShown_ms'];
      if (listening === undefined || listening < 0 || made_ms < listening) {
        Module['_gomoku_web_pointer_unheard'](x, y, buttons);
      } else {
        Module['_gomoku_web_pointer'](x, y, buttons);
      }
    };
    // The pixel of the picture under the event, or null.
    var pixelOf = function(event) {
      var box = canvas.getBoundingClientRect();
      if (box.width <= 0 || box.height <= 0 || !Module['_gomoku_web_pointer']) return null;
      return {x: Math.floor((event.clientX - box.left) * canvas.width / box.width),
              y: Math.floor((event.clientY - box.top) * canvas.height / box.height)};
    };
    var report = function(event, buttons, made_ms) {
      var pixel = pixelOf(event);
      if (pixel) reportAt(pixel.x, pixel.y, buttons, made_ms);
    };
    // A tap that aims or places on the mark; false for a tap that clicks.
    var aimingTap = function(event) {
      var pixel = pixelOf(event);
      if (!aim || !pixel || !coarse.matches || screenName !== 'board' || !Module['_gomoku_web_cell_at']) return false;
      // A tap while the computer thinks is forgotten, as a click is.
      if (thinking) {
        setAim(0);
        return true;
      }
      if (aimedCell) {
        var mark = aim.getBoundingClientRect();
        if (event.clientX >= mark.left && event.clientX < mark.right && event.clientY >= mark.top &&
            event.clientY < mark.bottom) {
          var centre = cellCentre(aimedCell);
          setAim(0);
          reportAt(centre.x, centre.y, 1, event.timeStamp);
          reportAt(centre.x, centre.y, 0, event.timeStamp);
          return true;
        }
      }
      var cell = Module['_gomoku_web_cell_at'](pixel.x, pixel.y);
      if (!cell) return false;
      setAim(cell);
      Module['_gomoku_web_say_cursor'](cell);
      return true;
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
      if (!touch.fired && event.type === 'pointerup' && !aimingTap(event)) {
        report(event, 1, event.timeStamp);
        report(event, 0, event.timeStamp);
      }
      touch = null;
    };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
  }

  // The text edition's cursor is two lines of a cell: a finger's user gets a block.
  function cursorShape() {
    if (Module['_gomoku_web_set_block_cursor']) Module['_gomoku_web_set_block_cursor'](coarse.matches ? 1 : 0);
  }
  if (coarse.addEventListener) coarse.addEventListener('change', cursorShape);

  // The notice that the program has ended, or never started; Play again
  // starts the page again, without the address's settings if they were refused.
  var ended = document.getElementById('ended');
  function showEnded(text) {
    keys.hidden = true;
    setAim(0);
    say(text);
    ended.querySelector('p').textContent = text;
    ended.hidden = false;
    var again = document.getElementById('again');
    again.addEventListener('click', function() {
      if (refusal) location.assign(location.pathname); else location.reload();
    });
    again.focus();
  }
  if (refusal) {
    console.error(refusal);
    showEnded(refusal);
  }

  var screenNotes = ['board', 'prompt', 'boss', 'credits'];
  return {
    seed: seed,
    noInitialRun: refusal !== null,
    canvas: canvas,
    onCanvasSize: layout,
    // From the program: what a screen reader should hear, and which screen
    // it shows (the keys buttons follow it).
    onSay: say,
    onScreen: function(number) {
      setAim(0);
      showScreenKeys(screenNotes[number] || 'board');
    },
    onRuntimeInitialized: cursorShape,
    onPresent: drawSmooth,
    onThinking: onThinking,
    onGameRecord: offerGameRecord,
    // The computer's level for the program (level.js).
    level: typeof GomokuLevel !== 'undefined' ? GomokuLevel.chosen : 0,
    // ?first=computer: the computer places the first stone of every game,
    // as the programs' --computer-first.
    computerFirst: new URLSearchParams(location.search).get('first') === 'computer',
    onProgramEnd: function() { showEnded('The game has ended.'); },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
  };
})();
