// No feature's style sheet reaches another feature's markup: each sheet's rules are scoped
// to its own root, or use class names no other feature writes.
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { classesIn, classesNeeded, pageFeatures, scopedTo, selectorsOf, stylesReachingOthers, type Feature } from './style-reach';

describe('feature styles stay with their own markup', () => {
  it('no feature’s sheet reaches another feature’s markup', () => {
    const reaches = stylesReachingOthers(pageFeatures(join(process.cwd(), 'web')));
    expect(reaches.map((r) => `${r.sheet}: "${r.selector}" reaches ${r.reaches}`)).toEqual([]);
  });

  it('finds a sheet whose rule meets another feature’s class names, and lets a scoped rule be', () => {
    const css = '.job-row { display: grid } .job-row span { grid-column: 2 } :where(#settings) .job-row b { font-weight: 700 } @keyframes pop { from { opacity: 0 } }';
    const features: Feature[] = [
      { name: 'settings', roots: ['settings'], sheets: [{ path: 'settings.css', css }], classes: classesIn('`<div class="job-row done">`') },
      { name: 'jobs', roots: ['jobs'], sheets: [], classes: classesIn('`<button type="button" class="job-row${x}" data-act="job">`') },
    ];
    expect(stylesReachingOthers(features)).toEqual([
      { sheet: 'settings.css', selector: '.job-row', reaches: 'jobs' },
      { sheet: 'settings.css', selector: '.job-row span', reaches: 'jobs' },
    ]);
  });

  it('reads selectors, class names and scopes as the browser would', () => {
    expect(selectorsOf('/* a, b */ .a, :where(.b, .c) > .d { x: 1 } @media (max-width: 10px) { .e:hover { y: 2 } } @keyframes k { 50% { z: 3 } }'))
      .toEqual(['.a', ':where(.b, .c) > .d', '.e:hover']);
    expect(classesNeeded('.row:not(.sel) .row-title.k-order')).toEqual(['row', 'row-title', 'k-order']);
    expect(scopedTo(':where(#jobs) .job-row', 'jobs')).toBe(true);
    expect(scopedTo('#jobs > .job-row', 'jobs')).toBe(true);
    expect(scopedTo('#jobs-badge .job-row', 'jobs')).toBe(false);
    expect(scopedTo('.job-row #jobs', 'jobs')).toBe(false);
    expect([...classesIn(`el.classList.toggle('has-jobs', on); x.className = 'st-pick here'; '<i class="a ${'$'}{b} c">'`)].sort())
      .toEqual(['a', 'c', 'has-jobs', 'here', 'st-pick']);
  });
});
