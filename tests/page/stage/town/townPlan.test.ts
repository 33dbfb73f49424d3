import { describe, expect, it } from 'vitest';
import { clearSpots, copyBox, planTown, shapeKinds, townRows, type PlanInput } from '../../../../web/stage/town/townPlan';

const softClay: PlanInput = { village: false, houseModels: [], tree: false, lamp: false, characters: false };
const village: PlanInput = { village: true, houseModels: ['house-1', 'house-2', 'house-3', 'house-4', 'house-5', 'house-6'], tree: true, lamp: true, characters: false };

const flat = (input: PlanInput) => {
  const plan = planTown(input);
  return {
    houses: plan.houses,
    models: plan.models,
    copies: shapeKinds.map((k) => plan.copies[k].map((c) => [c.colour, ...c.matrix.elements])),
  };
};

describe('the town plan', () => {
  it.each([['soft clay', softClay], ['village', village]] as const)('two builds of the %s town are the same town', (_name, input) => {
    expect(flat(input)).toEqual(flat(input));
  });

  it('the looks differ: model houses in the village, built ones in soft clay', () => {
    const a = planTown(softClay), b = planTown(village);
    expect(a.models).toHaveLength(0);
    expect(a.copies.roof.length).toBeGreaterThan(0);
    expect(b.models.filter((m) => m.kind === 'house')).toHaveLength(b.houses.length);
    expect(b.houses.every((h) => h.model && village.houseModels.includes(h.model))).toBe(true);
  });

  it.each([['soft clay', softClay], ['village', village]] as const)('%s: every house stands inside its row, none overlapping', (_name, input) => {
    const plan = planTown(input);
    for (const row of townRows) {
      const houses = plan.houses.filter((h) => h.row === row.name);
      expect(houses.length, row.name).toBeGreaterThan(2);
      for (const h of houses) {
        expect(h.from).toBeGreaterThanOrEqual(row.start);
        expect(h.to).toBeLessThanOrEqual(row.end);
        expect(h.to - h.from).toBeGreaterThanOrEqual(4.4);
        expect(h.to - h.from).toBeLessThan(7.4);
        expect(h.height).toBeGreaterThanOrEqual(row.low);
        expect(h.height).toBeLessThanOrEqual(row.high);
      }
      for (let i = 1; i < houses.length; i++) expect(houses[i]!.from).toBeGreaterThanOrEqual(houses[i - 1]!.to + 0.12 - 1e-9);
    }
  });

  it('soft clay: the bodies of the built houses stay on their row line, behind it', () => {
    const plan = planTown(softClay);
    // every roof sits over a footprint behind its row's front line (plus the overhang)
    for (const copy of plan.copies.roof) {
      const box = copyBox(copy, 'roof');
      const inRow = townRows.some((row) => (row.along === 'x'
        ? box.max.z <= row.line + 2.2 && box.min.z >= row.line - row.depth - 1.5
        : box.max.x <= row.line + 2.2 && box.min.x >= row.line - row.depth - 1.5));
      expect(inRow).toBe(true);
    }
  });

  it('without characters the shop fronts have block people; with them, spots clear of buildings', () => {
    expect(planTown(softClay).blockPeople).toBeGreaterThan(0);
    const withFigures = planTown({ ...softClay, characters: true });
    expect(withFigures.blockPeople).toBe(0);
    const spots = clearSpots(withFigures);
    expect(spots.length).toBeGreaterThan(0);
    expect(spots.length).toBeLessThanOrEqual(6);
    for (const s of spots) {
      for (const row of townRows) {
        const inside = row.along === 'x'
          ? s.z < row.line - 0.01 && s.z > row.line - row.depth
          : s.x < row.line - 0.01 && s.x > row.line - row.depth;
        const along = row.along === 'x' ? s.x : s.z;
        expect(inside && along > row.start && along < row.end, `spot ${JSON.stringify(s)} inside ${row.name}`).toBe(false);
      }
    }
  });
});
