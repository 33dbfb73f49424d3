// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { links } from '../../../../web/features/links/feature';
import type { TypedHost } from '../../../../web/host/typed-host';
import { serviceSettingsUrl } from '../../../../web/ui/outside-links';
import { fakeContext } from '../../app/fake-context';

describe('the links feature', () => {
  it('opens links through the host, with the active store’s admin pages, and the store’s site from its sign', () => {
    const invoke = vi.fn(async () => null);
    const ctx = fakeContext({ host: { invoke } as unknown as TypedHost, win: { open: vi.fn() } as unknown as Window });
    links.start(ctx);
    expect(serviceSettingsUrl()).toBe('https://admin.shopify.com/store/bramble-and-button/apps/pellax/app/settings/mcp');
    ctx.bus.emit('sign', null);
    expect(invoke).toHaveBeenCalledWith('open_url', { url: 'https://bramble-and-button.example.com/' });
    ctx.life.stop();
    expect(serviceSettingsUrl()).toBe('https://admin.shopify.com/');
    ctx.bus.emit('sign', null);
    expect(invoke).toHaveBeenCalledTimes(1);
  });

  it('takes the service client’s own base for the store', () => {
    const ctx = fakeContext({ win: { open: vi.fn() } as unknown as Window });
    Object.assign(ctx.account, { pellaxBase: (h: string) => `https://admin.shopify.com/store/${h}/apps/pellax-beta` });
    links.start(ctx);
    expect(serviceSettingsUrl(5000)).toBe('https://admin.shopify.com/store/bramble-and-button/apps/pellax-beta/app/settings/mcp?buy=5000');
    ctx.life.stop();
  });
});
