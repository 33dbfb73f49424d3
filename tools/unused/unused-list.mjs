// The unused-code findings against the allow-list: a piece the page never calls is either wired,
// deleted, or listed here with the reason it stays. A listed piece that is used again must
// leave the list, so the list never outlives its reasons.

/**
 * Reads the allow-list: one entry a line, "file name: reason" ("file *: reason" for a whole
 * file); blank lines and lines starting with "#" are skipped.
 */
export function readAllowList(text) {
  const entries = [];
  const faults = [];
  text.split('\n').forEach((raw, i) => {
    const line = raw.trim();
    if (!line || line.startsWith('#')) return;
    const match = /^(\S+)\s+(\S+):\s+(.*)$/.exec(line);
    if (!match) {
      faults.push(`line ${i + 1}: not "file name: reason": ${line}`);
      return;
    }
    const [, file, name, reason] = match;
    if (reason.trim().split(/\s+/).length < 3) {
      faults.push(`line ${i + 1}: ${file} ${name} needs a reason`);
      return;
    }
    entries.push({ file, name, reason: reason.trim() });
  });
  return { entries, faults };
}

const kinds = {
  files: 'unused file',
  exports: 'unused export',
  types: 'unused exported type',
  nsExports: 'unused export in a namespace',
  nsTypes: 'unused type in a namespace',
  enumMembers: 'unused enum member',
  namespaceMembers: 'unused namespace member',
  duplicates: 'duplicate export',
  dependencies: 'unused dependency',
  devDependencies: 'unused development dependency',
  optionalPeerDependencies: 'unused optional peer dependency',
  unlisted: 'dependency used but not listed',
  binaries: 'program used but not listed',
  unresolved: 'import that does not resolve',
};

/** Every finding of knip's JSON report as {file, name, kind}; a whole unused file has the name "*". */
export function findingsOf(report) {
  const found = [];
  for (const issue of report.issues ?? []) {
    for (const [key, kind] of Object.entries(kinds)) {
      const list = issue[key];
      if (!Array.isArray(list)) continue;
      for (const item of list) {
        const items = Array.isArray(item) ? item : [item];
        const name = key === 'files' ? '*' : items.map((i) => i.name).join('|');
        found.push({ file: issue.file, name, kind });
      }
    }
  }
  return found;
}

/** The findings not allowed, and the allowed entries that no longer match a finding. */
export function compare(findings, allowed) {
  const key = (e) => `${e.file} ${e.name}`;
  const allowedKeys = new Set(allowed.map(key));
  const foundKeys = new Set(findings.map(key));
  return {
    unexplained: findings.filter((f) => !allowedKeys.has(key(f))),
    stale: allowed.filter((a) => !foundKeys.has(key(a))),
  };
}
