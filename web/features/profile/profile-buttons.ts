// The profile's Follow and Show alone buttons, in step with the shop: Follow is pressed while
// the camera follows the shown shopper, Show alone while the shop shows that shopper alone.

interface WatchingState {
  following: boolean;
  alone: boolean;
}

const tips = {
  follow: { on: 'Stop following', off: 'Follow with the camera' },
  solo: { on: 'Show everyone again', off: 'Show only this shopper' },
} as const;

/**
 * Presses the buttons and sets their tips. Only what differs is written, so an observer of
 * the profile that calls this is not woken by its own writing.
 */
export function showWatchingButtons(host: ParentNode, state: WatchingState): void {
  const show = (id: 'pf-follow' | 'pf-solo', pressed: boolean) => {
    const button = host.querySelector<HTMLElement>(`#${id}`);
    if (!button) return;
    const look = tips[id === 'pf-follow' ? 'follow' : 'solo'];
    const tip = pressed ? look.on : look.off;
    if (button.getAttribute('aria-pressed') !== String(pressed)) button.setAttribute('aria-pressed', String(pressed));
    if (button.dataset.tip !== tip) button.dataset.tip = tip;
  };
  show('pf-follow', state.following);
  show('pf-solo', state.alone);
}
