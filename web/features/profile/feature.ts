// The visitor profile sheet: shows the selected shopper, adds each thing they do, and asks
// the service for a signed-in visitor's facts once per page life. Its Follow and Show alone
// buttons work the shop's camera and crowd, and stay in step with following begun elsewhere.
import type { Feature } from '../../app/page-context';
import type { PersonLike } from '../../app/stage-events';
import { ServiceClient } from '../../service/service-client';
import { visitSummary } from '../../service/visit-summary';
import { profileFetcher } from './profile-facts';
import { showWatchingButtons } from './profile-buttons';
import { createVisitorProfile, type VisitorProfile } from './visitor-profile';

declare module '../../app/page-services' {
  interface PageServices {
    profile: VisitorProfile;
  }
}

export const profile: Feature = {
  name: 'profile',
  element: 'profile',
  start(ctx) {
    const { element: host, bus, life, account, activeStore, services } = ctx;
    if (!host) return;
    let selected: PersonLike | null = null;
    const stage = () => services.need('shop')?.stage ?? null;
    const sheet = createVisitorProfile(host, {
      close: () => bus.emit('select', null),
      staffFor: (person) => {
        const shop = stage();
        const figure = shop?.people.get(person.visitor.id);
        return shop && figure ? shop.staffNear(figure) : null;
      },
      summary: visitSummary,
    }, life.signal);

    const watching = () => {
      const shop = stage();
      return { following: shop !== null && shop.followed !== null && shop.followed === shop.selected, alone: shop?.alone ?? false };
    };
    const showButtons = () => showWatchingButtons(host, watching());
    life.listen(host, 'click', (event) => {
      const target = event.target instanceof Element ? event.target : null;
      const shop = stage();
      if (!target || !shop) return;
      if (target.closest('#pf-follow')) shop.follow(watching().following ? null : shop.selected);
      else if (target.closest('#pf-solo')) shop.showAlone(!shop.alone);
      else return;
      showButtons();
    });
    // Every rebuild of the sheet writes the buttons afresh; following begun or ended in the
    // shop (a double click, a drag, the shopper leaving) comes as a follow.
    if (typeof MutationObserver === 'function') life.observe(new MutationObserver(showButtons)).observe(host, { childList: true, subtree: true });
    ctx.on('follow', showButtons);
    const facts = profileFetcher({
      // The demo account has no service to ask for a visitor's facts; the small view asks nobody.
      ask: account instanceof ServiceClient && activeStore && ctx.view === 'main' ? (id) => account.profile(activeStore.handle, id) : null,
      learnt: (visitor) => {
        if (selected && selected.visitor === visitor) sheet.refresh(selected);
        bus.emit('visitor-learnt', visitor);
      },
    });
    ctx.on('select', (person) => {
      selected = person;
      sheet.show(person);
      if (person) void facts.fetch(person.visitor);
    });
    ctx.on('visitor-signed-in', (visitor) => {
      if (!selected || selected.visitor !== visitor) return;
      sheet.refresh(selected);
      void facts.fetch(visitor);
    });
    ctx.on('activity', ({ person }) => {
      if (person) sheet.update(person);
    });
    ctx.on('settings-changed', ({ changed }) => {
      if (changed.has('hideDetails') && selected) sheet.refresh(selected);
    });
    life.onStop(ctx.services.provide('profile', sheet));
  },
};
