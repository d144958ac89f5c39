// Shows what the engine check program prints.
'use strict';
var Module = {
  print: function(text) { document.getElementById('signature').textContent = text; },
  printErr: function(text) { console.error(text); },
};
