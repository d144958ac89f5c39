// Page services for the programs' web backends (web/include/web/page.h).
// Functions that wait unwind the program's stack through Asyncify and give
// the browser its turn; event handlers only queue input and call wake.
mergeInto(LibraryManager.library, {
  $GomokuPage: {
    image: null,
    colours: new Uint32Array(16),
    waking: null,  // resumes the wait in progress
    timer: 0,
    clockStart_ms: -1,
    presented: false,
    searcher: null,  // the searching worker; false where it cannot run
    searchAnswer: null,
  },

  gomoku_page_present__deps: ['$GomokuPage'],
  gomoku_page_present: function(pixels, palette, width, height, left, top, right, bottom) {
    var page = GomokuPage;
    var canvas = Module['canvas'];
    if (!page.image || canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      // Desynchronized: a change is shown without a frame of the whole page,
      // which halves what the blinking cursor costs.
      page.context = canvas.getContext('2d', {alpha: false, desynchronized: true});
      page.image = page.context.createImageData(width, height);
      left = 0; top = 0; right = width - 1; bottom = height - 1;
      if (Module['onCanvasSize']) Module['onCanvasSize']();
    }
    // ImageData is RGBA in memory; a little-endian word holds it as ABGR.
    for (var i = 0; i < 16; ++i) {
      var rgb = HEAPU32[(palette >> 2) + i];
      page.colours[i] = 0xFF000000 | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    var out = new Uint32Array(page.image.data.buffer);
    for (var y = top; y <= bottom; ++y) {
      var row = y * width;
      for (var x = left; x <= right; ++x) out[row + x] = page.colours[HEAPU8[pixels + row + x] & 15];
    }
    page.context.putImageData(page.image, 0, 0, left, top, right - left + 1, bottom - top + 1);
    if (Module['onPresent']) Module['onPresent'](page.image.data, left, top, right, bottom);
    if (!page.presented) {
      page.presented = true;
      Module['firstPicture_ms'] = performance.now();
    }
  },

  gomoku_page_wait__deps: ['$GomokuPage'],
  gomoku_page_wait: function(timeout_ms) {
    var page = GomokuPage;
    // Counted for the browser tests: a key was taken once the program has
    // waited again. (The call comes again when the stack is rewound.)
    if (Asyncify.state !== Asyncify.State.Rewinding) Module['waits'] = (Module['waits'] || 0) + 1;
    Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      page.waking = function() {
        if (done) return;
        done = true;
        page.waking = null;
        clearTimeout(page.timer);
        wakeUp();
      };
      if (timeout_ms >= 0) page.timer = setTimeout(page.waking, timeout_ms);
    });
  },

  gomoku_page_wake__deps: ['$GomokuPage'],
  gomoku_page_wake: function() {
    // Resumed after the event handler that called this has returned; with
    // no wait in progress the program is running and will read the input.
    if (GomokuPage.waking) Promise.resolve().then(GomokuPage.waking);
  },

  // The search runs in a worker of the folder's own, so that the page keeps
  // drawing and taking input while the computer thinks. A worker that fails
  // to start or to answer leaves the search to the program.
  gomoku_page_start_search__deps: ['$GomokuPage'],
  gomoku_page_start_search: function() {
    var page = GomokuPage;
    if (page.searcher === null) {
      try {
        page.searcher = new Worker('gomoku-search.js');
      } catch (error) {
        console.warn('The computer thinks in the page: ' + error);
        page.searcher = false;
        return 0;
      }
      page.searcher.onmessage = function(event) {
        page.searchAnswer = event.data;
        if (page.waking) page.waking();
      };
      page.searcher.onerror = function(event) {
        event.preventDefault();
        console.warn('The computer thinks in the page: ' + (event.message || 'its worker did not start'));
        page.searcher = false;
        page.searchAnswer = {move: 0};
        if (page.waking) page.waking();
      };
    }
    return page.searcher ? 1 : 0;
  },

  gomoku_page_search__deps: ['$GomokuPage'],
  gomoku_page_search: function(game, gameBytes, level, autoplay, randomKind, random, randomBytes) {
    var page = GomokuPage;
    if (!page.searcher) return 0;
    page.searchAnswer = null;
    page.searcher.postMessage({game: HEAPU8.slice(game, game + gameBytes), level: level, autoplay: autoplay,
                               kind: randomKind, random: HEAPU8.slice(random, random + randomBytes)});
    if (Module['onThinking']) Module['onThinking'](true, autoplay !== 0);
    return 1;
  },

  gomoku_page_search_answer__deps: ['$GomokuPage'],
  gomoku_page_search_answer: function(random, randomBytes) {
    var page = GomokuPage;
    var answer = page.searchAnswer;
    if (answer === null) return -1;
    page.searchAnswer = null;
    if (answer.move > 0 && answer.random && answer.random.length === randomBytes) {
      HEAPU8.set(answer.random, random);
    } else {
      answer = {move: 0};
    }
    if (Module['onThinking']) Module['onThinking'](false, false);
    return answer.move;
  },

  // The page (page.js) reads the seed from its address, a BigInt, and does
  // not start the program on a seed out of range.
  gomoku_page_seed: function(seed) {
    var value = Module['seed'];
    if (value === undefined) return 0;
    HEAPU32[seed >> 2] = Number(value & BigInt(0xFFFFFFFF));
    HEAPU32[(seed >> 2) + 1] = Number(value >> BigInt(32));
    return 1;
  },

  // page.js reads the address and the chooser, and says only a level the
  // program plays.
  gomoku_page_level: function() {
    var level = Module['level'];
    return typeof level === 'number' ? level : 0;
  },

  gomoku_page_computer_first: function() { return Module['computerFirst'] ? 1 : 0; },

  gomoku_page_time_of_day__deps: ['$GomokuPage'],
  gomoku_page_time_of_day: function() {
    var page = GomokuPage;
    var seed = Module['seed'];
    if (seed === undefined) {
      var now = new Date();
      return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() + now.getMilliseconds() / 1000;
    }
    if (page.clockStart_ms < 0) page.clockStart_ms = performance.now();
    return (Number(seed % BigInt(86400)) + (performance.now() - page.clockStart_ms) / 1000) % 86400;
  },

  gomoku_page_now_ms: function() { return performance.now(); },

  gomoku_page_show_pointer: function(visible) {
    Module['canvas'].style.cursor = visible ? 'default' : 'none';
    // The page's pointer handlers tell the program of a click made before.
    Module['pointerShown_ms'] = visible ? performance.now() : -1;
  },

  gomoku_page_say: function(text, length) {
    // The programs' lines are ASCII.
    if (Module['onSay']) Module['onSay'](String.fromCharCode.apply(null, HEAPU8.subarray(text, text + length)));
  },

  gomoku_page_screen: function(screen) {
    if (Module['onScreen']) Module['onScreen'](screen);
  },

  gomoku_page_offer_game_record: function(text, length) {
    // The record says CA[UTF-8]; the page keeps it as text.
    var record = new TextDecoder('utf-8').decode(HEAPU8.slice(text, text + length));
    if (Module['onGameRecord']) Module['onGameRecord'](record);
  },

  gomoku_page_end__deps: ['$GomokuPage'],
  gomoku_page_end: function(exitCode) {
    Asyncify.handleSleep(function() {
      if (Module['onProgramEnd']) Module['onProgramEnd'](exitCode);
    });
  },
});
