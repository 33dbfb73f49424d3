// The store platform's hosts and domains as the page uses them. The host's link opener
// allows the admin and app-store hosts from its own build settings (VUDI_STORE_ADMIN_HOST,
// VUDI_STORE_APPS_HOST in CMakeLists.txt); a test holds those defaults equal to these.

/** Every store's own address ends with a dot and this domain. */
export const shopDomain = 'myshopify.com';

/** The suffix cut from a store's own domain to read its handle. */
export const shopDomainSuffix = `.${shopDomain}`;

/** Where the platform's admin pages live; addresses under "/store/<handle>". */
export const adminHost = 'admin.shopify.com';

/** The platform's app store, where Pellax is listed under "/pellax". */
export const appStoreHost = 'apps.shopify.com';

/** The platform's own picture domains (any sub-domain counts too). */
export const pictureDomains = ['shopify.com', 'shopifycdn.com'] as const;
