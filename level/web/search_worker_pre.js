// The worker's side of the page's search (page_library.js posts the games):
// each message is a game to answer, taken once the module has started.
var Module = (function() {
  var ready = false;
  var waiting = [];
  function answer(search) {
    var game = Module['_gomoku_search_game']();
    if (search.game.length !== Module['_gomoku_search_game_bytes']() || search.random.length > 16) {
      postMessage({move: 0});
      return;
    }
    HEAPU8.set(search.game, game);
    var random = Module['_gomoku_search_random']();
    HEAPU8.set(search.random, random);
    var move = Module['_gomoku_search_choose'](search.level, search.autoplay, search.kind);
    postMessage({move: move, random: HEAPU8.slice(random, random + search.random.length)});
  }
  self.onmessage = function(event) {
    if (ready) answer(event.data); else waiting.push(event.data);
  };
  return {
    onRuntimeInitialized: function() {
      ready = true;
      while (waiting.length) answer(waiting.shift());
    },
  };
})();
