// The view the page runs in, read from its address and browser.

/** The small view that drops down from the menu-bar icon; the query key alone decides. */
export const isMiniQuery = (query: URLSearchParams): boolean => query.has('mini');

/** The self-test run on the in-memory demo store. */
export const isSelfTestQuery = (query: URLSearchParams): boolean => query.has('selftest');

export const isMacAgent = (userAgent: string): boolean => userAgent.toLowerCase().includes('mac');
