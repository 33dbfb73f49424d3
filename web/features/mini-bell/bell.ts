// How the small view's bell shows the notifications switch.
import type { IconName } from '../../ui/icons';

export interface BellLook {
  icon: IconName;
  pressed: boolean;
  tip: string;
}

export const bellLook = (notify: boolean): BellLook => (notify
  ? { icon: 'bell', pressed: true, tip: 'Notifications are on' }
  : { icon: 'bellOff', pressed: false, tip: 'Notifications are off' });
