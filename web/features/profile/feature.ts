// The visitor profile sheet: shows the selected shopper, adds each thing they do, and asks
// the service for a signed-in visitor's facts once per page life.
import type { Feature } from '../../app/page-context';
import type { PersonLike } from '../../app/stage-events';
import { ServiceClient } from '../../service/service-client';
import { profileFetcher } from './profile-facts';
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
    const { element: host, bus, life, account, activeStore } = ctx;
    if (!host) return;
    let selected: PersonLike | null = null;
    // The stage names no staff member nearest a shopper, so the profile shows none.
    const sheet = createVisitorProfile(host, { close: () => bus.emit('select', null), staffFor: () => null }, life.signal);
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
