// The stations of the kinds table follow the look: the village look's own pieces take six
// kinds; every build first puts the soft-clay stations back.
import { activityKeys, activityKinds, softClayStations, villageStationOf } from '../../service/activity-kinds';
import { changed, type LayoutState } from './layoutState';

export function applyStationLook(layout: LayoutState, look: string, storeType = 'fashion'): void {
  layout.look = look;
  for (const key of activityKeys) {
    (activityKinds[key] as { station: string }).station = look === 'village' ? villageStationOf(key, storeType) : softClayStations[key];
  }
  // The village-only pieces start or stop counting.
  changed(layout);
}
