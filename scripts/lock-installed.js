// Exits 0 when the folder given (one with a package-lock.json) has every package its lock file
// pins installed at the pinned version, as npm's record of the installed tree
// (node_modules/.package-lock.json) and each package's own package.json say; 1 otherwise.
const fs = require('fs');
const path = require('path');

const folder = process.argv[2];
const read = (file) => JSON.parse(fs.readFileSync(path.join(folder, file), 'utf8'));

function installedAsLocked() {
  const locked = read('package-lock.json').packages || {};
  const installed = read('node_modules/.package-lock.json').packages || {};
  for (const [where, pin] of Object.entries(locked)) {
    if (where === '' || pin.link)
      continue;
    const there = installed[where];
    if (!there || there.version !== pin.version || there.integrity !== pin.integrity)
      return false;
    if (read(path.join(where, 'package.json')).version !== pin.version)
      return false;
  }
  return true;
}

let ok = false;
try {
  ok = installedAsLocked();
} catch (e) {
  ok = false;  // a file missing or unreadable: not installed
}
process.exit(ok ? 0 : 1);
