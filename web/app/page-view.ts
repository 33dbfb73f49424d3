// The view the page runs in, read from its address and browser.

/** The main window's page, or the small view that drops down from the menu-bar icon. */
export type View = 'main' | 'mini';

/** The small view that drops down from the menu-bar icon; the query key alone decides. */
export const isMiniQuery = (query: URLSearchParams): boolean => query.has('mini');

export const viewOf = (search: string): View => (isMiniQuery(new URLSearchParams(search)) ? 'mini' : 'main');

/** The self-test run on the in-memory demo store. */
export const isSelfTestQuery = (query: URLSearchParams): boolean => query.has('selftest');
