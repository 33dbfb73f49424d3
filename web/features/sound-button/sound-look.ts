// How the top bar's sound button shows the sound switch.
import type { IconName } from '../../ui/icons';

export interface SoundLook {
  icon: IconName;
  pressed: boolean;
  tip: string;
}

export const soundLook = (on: boolean): SoundLook => (on
  ? { icon: 'sound', pressed: true, tip: 'Sound is on' }
  : { icon: 'soundOff', pressed: false, tip: 'Sound is off' });
