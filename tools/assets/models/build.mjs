// Turns a manifest entry into glTF bytes: picks the recipe, builds it at its fitted size
// and writes it out.
import { Builder } from '../geometry/builder.mjs';
import { propTable, fixtureHeights, heroFitHeight } from '../manifest.mjs';
import { palette } from './palette.mjs';
import { shopRecipes } from './shop.mjs';
import { thingRecipes } from './things.mjs';
import { seasonRecipes } from './season.mjs';
import { streetRecipes } from './street.mjs';
import { buildTypePiece } from './types.mjs';
import { buildCharacter } from './characters.mjs';
import { writeGlb } from './glb.mjs';

export const recipes = { ...shopRecipes, ...thingRecipes, ...seasonRecipes, ...streetRecipes };
const families = { shop: shopRecipes, things: thingRecipes, season: seasonRecipes, street: streetRecipes };

/** The code that draws a model: a recipe family (shop, things, season, street), a type piece or a character. */
export function modelFamily(file) {
  if (file.kind === 'character') return 'character';
  if (file.kind === 'type') return `type ${file.name}`;
  return Object.keys(families).find((family) => Object.hasOwn(families[family], file.name)) ?? 'unknown';
}

/** The height a type piece is fitted to in the page. */
export function typePieceHeight(look, type, piece) {
  const li = look === 'village' ? 1 : 0;
  if (piece === 'bay') return propTable[look].shelves[0];
  if (piece === 'fixture') return fixtureHeights[type]?.[li] ?? 1.1;
  return heroFitHeight;
}

/** Builds the mesh of one file; answers {builder, skeleton}. */
export function buildModel(file) {
  const p = palette(file.look);
  if (file.kind === 'character') return buildCharacter(file.look, file.name);
  const b = new Builder();
  if (file.kind === 'type') {
    const h = typePieceHeight(file.look, file.type, file.name);
    buildTypePiece(b, p, file.type, file.name, h);
    b.normalise(h, 0);
    return { builder: b, skeleton: null };
  }
  const [h, yaw = 0] = propTable[file.look][file.name];
  const recipe = recipes[file.name];
  if (!recipe) throw new Error(`no recipe for model ${file.name}`);
  recipe(b, p, h);
  b.normalise(h, yaw);
  return { builder: b, skeleton: null };
}

export async function modelBytes(file) {
  const { builder, skeleton } = buildModel(file);
  const name = file.kind === 'type' ? `${file.type}-${file.name}` : file.name;
  return writeGlb(builder, { name, look: file.look, skeleton });
}
