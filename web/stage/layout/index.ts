// One stage's floor layout and what works on it, as one import for the stage's builders.
export * from './layoutTables';
export * from './layoutState';
export * from './arrange';
export * from './building';
export * from './looseThings';
export * from './outdoor';
export * from './settle';
export * from './stationLook';
