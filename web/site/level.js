// The computer's level for this visit: ?level=N in the address, else the
// level last chosen in this tab (sessionStorage), else 0, the classic. The
// landing page's chooser puts its level into the links to the editions; on a
// game page the bar's Level button opens one button a level, and a new
// choice starts the edition again at that level, with the rest of the
// address (a ?seed=) kept, once page.js has offered the game that would be
// lost for saving (beforeRestart). A ?level= the page does not play is
// said in one line, and the visit's level is played. The bar's status names
// the level. Loaded after bar.js and before page.js, which hands the level
// to the program.
'use strict';

var GomokuLevel = (function() {
  var setting = 'gomoku-level';
  var root = document.querySelector('[data-highest-level]');
  var highest = root ? Number(root.getAttribute('data-highest-level')) : 0;

  function valid(text) {
    return typeof text === 'string' && /^\d+$/.test(text) && Number(text) <= highest ? Number(text) : null;
  }
  function remember(level) {
    try { sessionStorage.setItem(setting, String(level)); } catch (e) { /* storage refused */ }
  }
  function stored() {
    try { return sessionStorage.getItem(setting); } catch (e) { return null; }
  }
  function name(level) {
    if (level === 0) return '0, the classic';
    return level === highest ? level + ', the strongest' : String(level);
  }
  // The address with its level set, everything else as it was.
  function addressAt(href, level) {
    var url = new URL(href, location.href);
    url.searchParams.set('level', String(level));
    return url.pathname.replace(/^.*\//, '') + url.search + url.hash;
  }

  var given = new URLSearchParams(location.search).get('level');
  var chosen = valid(given);
  if (chosen === null) chosen = valid(stored());
  if (chosen === null) chosen = 0;
  remember(chosen);
  var refusal = null;
  if (given !== null && valid(given) === null) {
    var shown = given.length > 24 ? given.slice(0, 24) + '\u2026' : given;
    refusal = 'The address\'s level= wants a whole number from 0 to ' + highest + ', not \'' + shown +
              '\': level ' + chosen + ' is played.';
  }

  // The landing page: a plain select; the links follow it.
  var select = document.getElementById('level-choice');
  if (select) {
    for (var level = 0; level <= highest; ++level) select.add(new Option(name(level), String(level)));
    select.value = String(chosen);
    var follow = function() {
      var links = document.querySelectorAll('a[data-edition]');
      for (var i = 0; i < links.length; ++i) {
        var page = links[i].getAttribute('data-edition');
        links[i].href = chosen === 0 ? page : addressAt(page, chosen);
      }
    };
    select.addEventListener('change', function() {
      chosen = Number(select.value);
      remember(chosen);
      follow();
    });
    follow();
  }

  // A game page: the bar's Level button and its buttons, which act on a
  // click and never take the keyboard's focus from the game.
  var menu = document.getElementById('level-menu');
  var levels = document.getElementById('levels');
  var self = {chosen: chosen, highest: highest, refusal: refusal, name: name,
              // page.js: called with the level and the restart itself.
              beforeRestart: function(level, restart) { restart(); }};
  if (menu && levels) {
    var onPress = GomokuBar.onPress;
    GomokuBar.setStatus('level', 'Level ' + chosen);
    menu.textContent = 'Level ' + chosen;
    onPress(menu, function() {
      levels.hidden = !levels.hidden;
      menu.setAttribute('aria-expanded', levels.hidden ? 'false' : 'true');
    });
    for (var each = 0; each <= highest; ++each) {
      (function(level) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = String(level);
        button.setAttribute('aria-label', 'Level ' + name(level));
        button.setAttribute('aria-pressed', level === chosen ? 'true' : 'false');
        onPress(button, function() {
          levels.hidden = true;
          menu.setAttribute('aria-expanded', 'false');
          if (level === chosen) return;
          self.beforeRestart(level, function() {
            remember(level);
            location.assign(addressAt(location.href, level));
          });
        });
        levels.appendChild(button);
      })(each);
    }
  }

  return self;
})();
