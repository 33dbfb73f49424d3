// How the Shop's pieces are built: the look's model of the piece when it has one, else its
// shape from plain parts, else a placeholder board of the piece's own size and colour, so a
// bought piece always shows.
import * as THREE from 'three';
import { box, group, placed } from '../kit/primitives';
import type { StageCache } from '../kit/stageCache';
import { cataloguePiece } from '../../service/shop-catalogue';
import type { AccessoryEntry, AccessoryLookup } from './buildShop';
import { pieceShape } from './pieceShapes';

/** Placeholder boards: width × height and colour; wall boards hang with their lower edge at `hang`. */
const boards: Readonly<Record<string, { w: number; h: number; colour: string; hang?: number }>> = {
  'new-arrivals': { w: 1, h: 1.1, colour: '#c9a26a' },
  footfall: { w: 0.46, h: 0.6, colour: '#c9705a', hang: 2.6 },
  'asked-board': { w: 1.15, h: 1.45, colour: '#7fa39a' },
  'record-board': { w: 1.2, h: 0.82, colour: '#5b7f8f', hang: 1.18 },
  'stock-shelves': { w: 1, h: 1.5, colour: '#c9a26a' },
  'cart-rack': { w: 1.6, h: 0.9, colour: '#c9a26a' },
  'sold-out-stand': { w: 0.8, h: 1.2, colour: '#d2604a' },
  van: { w: 2.4, h: 1.3, colour: '#9fc3bb' },
  armchair: { w: 1.3, h: 0.9, colour: '#7fa39a' },
  'staff-outfits': { w: 0.4, h: 1.7, colour: '#c9a26a' },
};

const groupColours: Readonly<Record<string, string>> = {
  'Your products': '#c9a26a', 'Live boards': '#5b7f8f', 'Problems to fix': '#d2604a', 'Records and milestones': '#e08a9a',
  'Shop front': '#9fc3bb', 'Character and comfort': '#7fa39a', Seasonal: '#d9715f',
};

/** A panel w wide and 0.7 h high, 0.08 thick, centred 0.62 h above the floor, on a base. */
export function placeholderBoard(cache: StageCache, w: number, h: number, colour: string): THREE.Group {
  return group(
    placed(box(cache, w, 0.7 * h, 0.08, colour, 0.03), 0, 0.62 * h, 0),
    placed(box(cache, 0.9 * w, 0.06, 0.4, colour, 0.02), 0, 0.03, 0),
  );
}

function wallBoard(cache: StageCache, w: number, h: number, colour: string, hang: number): THREE.Group {
  return group(placed(box(cache, w, h, 0.06, colour, 0.03), 0, hang + h / 2, 0.04));
}

/** The placeholder board of a piece whose model the look lacks, on the wall for wall pieces. */
export function piecePlaceholder(cache: StageCache, id: string): THREE.Group {
  const piece = cataloguePiece(id);
  const board = boards[id];
  const colour = board?.colour ?? (piece && groupColours[piece.group]) ?? '#c9a26a';
  if (piece?.kind === 'back' || piece?.kind === 'left') return wallBoard(cache, board?.w ?? 0.9, board?.h ?? 0.7, colour, board?.hang ?? 1.3);
  return placeholderBoard(cache, board?.w ?? 0.8, board?.h ?? 1, colour);
}

function buildPiece(cache: StageCache, id: string, kind: AccessoryEntry['kind'], look: string, props: ReadonlyMap<string, THREE.Object3D>): THREE.Object3D {
  const model = props.get(id);
  if (model) {
    const copy = model.clone();
    // A wall piece made from a model hangs 1.35 up and 0.08 out from the wall.
    if (kind === 'back' || kind === 'left') return group(placed(copy, 0, 1.35, 0.08));
    return copy;
  }
  return pieceShape(cache, id, look) ?? piecePlaceholder(cache, id);
}

/** The Shop's pieces as the room builder looks them up. */
export function shopPieces(cache: StageCache): AccessoryLookup {
  return (item) => {
    const piece = cataloguePiece(item);
    if (!piece) return undefined;
    return {
      kind: piece.kind,
      name: piece.name,
      ...(piece.spot ? { spot: piece.spot } : {}),
      ...(piece.solid ? { solid: true } : {}),
      build: (props, site) => buildPiece(cache, piece.id, piece.kind, site.look, props),
    };
  };
}
