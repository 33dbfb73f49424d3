// The open sign: a word that glows while shoppers are in the shop; a second click picks the next word.
import * as THREE from 'three';
import { lampGlow } from '../../kit/lighting';
import type { StageCache } from '../../kit/stageCache';
import { box, cylinder, placed } from '../../kit/primitives';
import { boardFont, boardInk, clearBoard, fitText } from '../boardKit';
import { canvasBoard, repaint } from '../canvasBoard';
import { displayLook } from '../displayPass';
import { addThingInfo } from '../thingCards';
import { accessoryState, setAccessoryState, showToday, todaySnapshot } from '../thingViews';
import { nextWordCount, openSignWord } from './openSignWords';

export const openSignGlows: Readonly<Record<string, string>> = { village: '#ffb45e', 'soft-clay': '#ff8fa8' };

export function buildOpenSign(cache: StageCache): THREE.Object3D {
  const look = displayLook();
  const root = new THREE.Group();
  const board = canvasBoard(0.92, 0.42, 300, { look, lit: true, clear: true });
  const y = 2.95;
  const plate = placed(box(cache, 0.98, 0.48, 0.03, '#3a3338', 0.03), 0, y, 0.1);
  board.mesh.position.set(0, y, 0.12);
  const rods = [-0.36, 0.36].map((x) => placed(cylinder(cache, 0.008, 0.008, 0.3, '#3a3338'), x, y + 0.36, 0.1));
  const glow = lampGlow(cache, 1.5);
  glow.position.set(0, y, 0.2);
  root.add(plate, board.mesh, glow, ...rods);
  const glowColour = openSignGlows[look] ?? openSignGlows['soft-clay']!;
  const ink = boardInk(look);
  showToday((data) => {
    const word = openSignWord(accessoryState().word);
    const lit = data.present > 0;
    glow.visible = lit;
    repaint(board, `${word}|${lit}`, () => {
      const { c, W, H } = board;
      clearBoard(c, W, H, ink, true);
      fitText(c, word, 0.9 * W, Math.round(0.62 * H), 700);
      if (lit) {
        c.shadowColor = glowColour;
        c.shadowBlur = 16;
        c.fillStyle = glowColour;
        c.fillText(word, W / 2, H / 2);
        c.fillStyle = '#fff8ee';
        c.fillText(word, W / 2, H / 2);
        c.shadowBlur = 0;
      } else {
        c.fillStyle = 'rgba(190, 170, 160, 0.45)';
        c.fillText(word, W / 2, H / 2);
      }
    });
  });
  addThingInfo(root, 'neon-open', () => {
    const lit = todaySnapshot().present > 0;
    return {
      title: 'Open sign',
      sub: lit ? 'Lit: shoppers are in your shop.' : 'Dark: nobody is in your shop right now. It lights up when someone comes in.',
      rows: [['Word', `“${openSignWord(accessoryState().word)}”`], ['Change it', 'Click again for another word']],
      act: () => setAccessoryState({ word: nextWordCount(accessoryState().word) }),
    };
  });
  return root;
}
