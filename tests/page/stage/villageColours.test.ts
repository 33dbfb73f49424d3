// @vitest-environment happy-dom
// The village shop in the store's colours: its plaster and planks in the store type's colours,
// its cloth in the store's colour; soft clay and a store without a colour leave the cloth white.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { brandPalette } from '../../../web/stage/boards/brandPalette';
import { ClothTint } from '../../../web/stage/kit/clothTint';
import { defaultPlanks, paintedMaterial, paintedTexture } from '../../../web/stage/kit/materials';
import type { Stage } from '../../../web/stage/core/stage';
import { drawnStage, finish, leaveDrawingWorld, useDrawingWorld } from './fixtures/drawnStage';

beforeEach(useDrawingWorld);
afterEach(leaveDrawingWorld);

/** The plaster colour, the planks texture and the cloth tint of the stage as built. */
function colours(stage: Stage) {
  const cache = stage.state.cache;
  const floor = paintedMaterial(cache, 'planks');
  return { plaster: `#${paintedMaterial(cache, 'plaster').color.getHexString()}`, planks: floor.map, cloth: cache.night.cloth.uniform.value.toArray() };
}

const tintOf = (colour: string | null) => {
  const tint = new ClothTint();
  tint.setClothTint(colour);
  return tint.uniform.value.toArray();
};

const hex = (colour: string) => `#${new THREE.Color(colour).getHexString()}`;

describe('the village shop in the store\'s colours', () => {
  it.each([
    // store type, store colour, plaster, planks, cloth tint colour
    ['food', '#7F2F53', '#fff2cc', [14, 44, 55], brandPalette('#7F2F53', 'village')!.base],
    ['toys', '#2a6fdb', '#fff2c4', [196, 44, 54], brandPalette('#2a6fdb', 'village')!.base],
    ['fashion', '#7F2F53', '#ffffff', defaultPlanks, brandPalette('#7F2F53', 'village')!.base],
    ['fashion', null, '#ffffff', defaultPlanks, null],
  ] as const)('a %s store coloured %s: plaster %s, planks %j', async (type, colour, plaster, planks, cloth) => {
    const stage = await drawnStage();
    stage.setStore({ name: 'Shop', logo: null, domain: null, color: colour, handle: 'shop' });
    stage.setStoreType(type);
    await finish(stage.build('village'));
    const seen = colours(stage);
    expect(seen.plaster).toBe(hex(plaster));
    expect(seen.planks).toBe(paintedTexture(stage.state.cache, 'planks', planks));
    expect(seen.cloth).toEqual(tintOf(cloth));
    stage.stop();
  });

  it('a soft-clay build after a village one leaves the cloth white', async () => {
    const stage = await drawnStage();
    stage.setStore({ name: 'Shop', logo: null, domain: null, color: '#7F2F53', handle: 'shop' });
    await finish(stage.build('village'));
    expect(colours(stage).cloth).not.toEqual([1, 1, 1]);
    await finish(stage.build('soft-clay'));
    expect(colours(stage).cloth).toEqual([1, 1, 1]);
    stage.stop();
  });
});
