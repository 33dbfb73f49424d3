// The store platform's hosts as the page uses them. The host keeps its own copy of the
// admin host as a build setting; these must stay the same values.

/** Every store's own address ends with a dot and this domain. */
export const shopDomain = 'myshopify.com';

/** Where the platform's admin pages live; addresses under "/store/<handle>". */
export const adminHost = 'admin.shopify.com';

/** The platform's app store, where Pellax is listed under "/pellax". */
export const appStoreHost = 'apps.shopify.com';
