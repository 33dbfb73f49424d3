import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { commandNames } from '../../../web/host/commands';
import { hostEventNames, pageEventNames } from '../../../web/host/events';
import { commandTable, drift, hostEventLiterals, nativeSources, pageMayEmit, type SourceFile } from './host-side';

const root = fileURLToPath(new URL('../../../', import.meta.url));
const sources = nativeSources(root);
const configText = readFileSync(`${root}config/app.json`, 'utf8');
const hostTable = commandTable(sources);

/** The native sources with the command table's file rewritten. */
function withTable(rewrite: (text: string) => string): SourceFile[] {
  return sources.map((f) => (f.path === hostTable.path ? { ...f, text: rewrite(f.text) } : f));
}

/** The packaged configuration with its page events replaced. */
function withPageEvents(events: unknown): string {
  const config = JSON.parse(configText) as { permissions: { events: { pageMayEmit: unknown } } };
  config.permissions.events.pageMayEmit = events;
  return JSON.stringify(config);
}

const none = { onlyInPage: [], onlyInHost: [] };

/** The table's declared size changed, in either way the reader accepts. */
const declaring = (text: string, size: number) =>
  text.replace(/(std::array<\s*[\w:]+\s*,\s*)\d+(\s*>)/, `$1${size}$2`).replace(/(\w+\s*\[\s*)\d+(\s*\]\s*=?\s*\{)/, `$1${size}$2`);
const firstRow = /\{\s*"open_url"\s*,/;
const disconnectRow = /\{\s*"pellax_disconnect"\s*,\s*CommandMode::\w+\s*\}\s*,?/;

describe('the page contract and the host', () => {
  it('names the same commands as the host command table', () => {
    expect(hostTable.names).toHaveLength(25);
    expect(drift(commandNames, hostTable.names)).toEqual(none);
  });

  it('names the same page events as the packaged permissions let the page emit', () => {
    expect(drift(pageEventNames, pageMayEmit(configText))).toEqual(none);
  });

  it('names the same host events as the host sends', () => {
    expect(drift(hostEventNames, hostEventLiterals(sources))).toEqual(none);
  });

  it('lists each name once, and each command within the lengths the dispatcher looks up', () => {
    for (const names of [commandNames, hostTable.names, pageEventNames, hostEventNames]) {
      expect(new Set(names).size).toBe(names.length);
    }
    // Names shorter than 8 or longer than 21 characters are refused before the table is read.
    expect(commandNames.filter((n) => n.length < 8 || n.length > 21)).toEqual([]);
  });
});

describe('a contract that drifted on one side', () => {
  it.each([
    [
      'a command added to the host only',
      () => withTable((t) => declaring(t, 26).replace(firstRow, '{"pellax_forget", CommandMode::task},\n    $&')),
      commandNames,
      { onlyInPage: [], onlyInHost: ['pellax_forget'] },
    ],
    [
      'a command taken from the host only',
      () => withTable((t) => declaring(t, 24).replace(disconnectRow, '')),
      commandNames,
      { onlyInPage: ['pellax_disconnect'], onlyInHost: [] },
    ],
    ['a command added to the page only', () => sources, [...commandNames, 'pellax_forget'], { onlyInPage: ['pellax_forget'], onlyInHost: [] }],
  ])('finds %s', (_label, hostSources, pageNames, expected) => {
    const table = commandTable(hostSources());
    expect(drift(pageNames, table.names)).toEqual(expected);
  });

  it.each([
    ['an event the page may emit added to the configuration only', [...pageEventNames, 'vantor-ping'], pageEventNames, { onlyInPage: [], onlyInHost: ['vantor-ping'] }],
    ['an event taken from the configuration only', pageEventNames.filter((e) => e !== 'vantor-picture'), pageEventNames, { onlyInPage: ['vantor-picture'], onlyInHost: [] }],
    ['an event added to the page only', pageEventNames, [...pageEventNames, 'vantor-ping'], { onlyInPage: ['vantor-ping'], onlyInHost: [] }],
  ])('finds %s', (_label, configured, pageNames, expected) => {
    expect(drift(pageNames, pageMayEmit(withPageEvents(configured)))).toEqual(expected);
  });

  it('finds an event the host starts to send that the page does not know', () => {
    const added = withTable((t) => `${t}\nconstexpr std::string_view kPingEvent = "vantor-ping";\n`);
    expect(drift(hostEventNames, hostEventLiterals(added))).toEqual({ onlyInPage: [], onlyInHost: ['vantor-ping'] });
  });
});

describe('reading the host side fails loudly', () => {
  it.each([
    ['the table is written another way', () => withTable((t) => t.replace(/\{"(\w+)", CommandMode::(\w+)\}/g, 'COMMAND("$1", $2)')), /expected one command table .* found 0/],
    ['a row is not a plain name and mode', () => withTable((t) => t.replace(/\{\s*"open_main"/, '{kOpenMain')), /holds something other than .*kOpenMain/],
    ['the declared size differs from the rows', () => withTable((t) => declaring(t, 26)), /declares 26 rows but holds 25/],
    ['a second table exists', () => [...sources, { path: 'src/core/more.cpp', text: 'constexpr CommandEntry kMore[] = {{"open_more", CommandMode::quick}};' }], /found 2/],
    ['rows stand outside the table', () => [...sources, { path: 'src/core/more.cpp', text: 'auto loose = CommandEntry{"open_more", CommandMode::quick};' }], /1 .* rows stand outside/],
  ])('when %s', (_label, hostSources, message) => {
    expect(() => commandTable(hostSources())).toThrow(message);
  });

  it.each([
    ['missing', undefined],
    ['not a list of names', ['vantor-status', 3]],
  ])('when the configuration’s page events are %s', (_label, events) => {
    expect(() => pageMayEmit(withPageEvents(events))).toThrow(/pageMayEmit/);
  });

  it('reads the plain array form of the table too', () => {
    const plain = [{ path: 'src/core/commands.cpp', text: 'constexpr CommandEntry kCommands[] = {\n  {"open_url", CommandMode::quick}, // a comment\n  {"check_update", CommandMode::task},\n};' }];
    expect(commandTable(plain)).toEqual({ path: 'src/core/commands.cpp', names: ['open_url', 'check_update'] });
  });
});
