// The look the merchant chose in the settings. The stage builds its first shop in it, so the
// other look's models are never loaded just to be thrown away.
import { pageSettings } from '../../settings/page-settings';

export function settingsLook(): string {
  try {
    return pageSettings().get().look;
  } catch {
    return 'soft-clay';
  }
}
