// What the floor switch shows for the stage's floors.

export interface FloorLook {
  /** The switch (and the arrange bar's carry button) show only with an upper floor. */
  shown: boolean;
  name: string;
  /** The level whose menu item is checked. */
  checked: number;
}

export const floorLook = (hasUpstairs: boolean, level: number): FloorLook => ({
  shown: hasUpstairs,
  name: level === 1 ? 'Upstairs' : 'Shop floor',
  checked: level,
});
