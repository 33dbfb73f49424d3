import * as THREE from 'three';
import { beforeAll, describe, expect, it } from 'vitest';
import { beginDisplays, endDisplays } from '../../../../web/stage/things/displayPass';
import { boardMount, canvasBoard, mountPose, paintedBoard } from '../../../../web/stage/things/canvasBoard';
import { paintFootfall } from '../../../../web/stage/things/live/footfallBoard';
import { paintRecords, recordColumns } from '../../../../web/stage/things/live/recordBoard';
import { setThingsSource } from '../../../../web/stage/things/thingViews';
import type { TodayData } from '../../../../web/service/today-memory';
import { installCanvas } from '../fixtures/canvasShim';

beforeAll(installCanvas);

describe('painted boards', () => {
  it('size their canvas from the board and draw it at twice that', () => {
    const board = canvasBoard(0.3, 0.28, 256);
    expect([board.W, board.H]).toEqual([256, 239]);
    expect([board.cv.width, board.cv.height]).toEqual([512, 478]);
    expect(canvasBoard(10, 0.01, 100).H).toBe(8);
    expect(board.said).toBe('\u0000');
  });

  it('repaint the footfall counter only when its key changes', () => {
    const board = canvasBoard(0.3, 0.28, 256);
    const data = { visits: 7, lastWeek: null };
    paintFootfall(board, data, 'soft-clay');
    const version = board.tex.version;
    paintFootfall(board, { ...data }, 'soft-clay');
    expect(board.tex.version).toBe(version);
    paintFootfall(board, { visits: 7, lastWeek: { n: 7, day: 'Mon' } }, 'soft-clay');
    expect(board.tex.version).toBeGreaterThan(version);
  });

  it('lay a mounted board on its model’s face, turned to the slope and set out along it', () => {
    const mount = boardMount('asked', 'soft-clay');
    const { position, tilt } = mountPose(mount);
    const normal = new THREE.Vector3(0, 0, 1).applyAxisAngle(new THREE.Vector3(1, 0, 0), tilt);
    expect(normal.y / normal.z).toBeCloseTo(0.058, 9);
    expect(position.clone().sub(new THREE.Vector3(...mount.at)).length()).toBeCloseTo(0.006, 9);
  });

  it('make one board per kind and pass, painted at once and again on every update', () => {
    const quiet = { visits: 1, lastWeek: null } as TodayData;
    setThingsSource({ today: { version: 0, data: () => quiet, touch: () => {} } });
    beginDisplays('village');
    const seen: number[] = [];
    const painter = (_b: unknown, data: TodayData) => seen.push(data.visits);
    const board = paintedBoard('footfall', painter);
    expect(paintedBoard('footfall', painter)).toBe(board);
    const pass = endDisplays();
    expect([board.W, board.H]).toEqual([256, 172]);
    pass.displays.forEach((d) => d.update({ visits: 9 } as TodayData));
    expect(seen).toEqual([1, 9]);
    expect(pass.trash.length).toBeGreaterThanOrEqual(3);
  });
});

describe('the record board', () => {
  it('shows dashes and the plain lines without records, and a fresh mark only on a record', () => {
    const none = recordColumns({ best: { day: null, hour: null, once: null }, fresh: { day: true, hour: true, once: true } });
    expect(none).toEqual([
      { label: 'Best day', value: null, line: 'visitors in a day', fresh: false },
      { label: 'Best hour', value: null, line: 'visitors in an hour', fresh: false },
      { label: 'At once', value: null, line: 'shoppers in the shop', fresh: false },
    ]);
    const some = recordColumns({
      best: { day: ['2026-12-15', 1234], hour: ['2026-12-03', 11, 40], once: ['2026-12-17', 6] }, fresh: { day: false, hour: true, once: false },
    });
    expect(some).toEqual([
      { label: 'Best day', value: '1,234', line: 'Tue 15 Dec', fresh: false },
      { label: 'Best hour', value: '40', line: '11 am–12 pm, 3 Dec', fresh: true },
      { label: 'At once', value: '6', line: 'Thu 17 Dec', fresh: false },
    ]);
    const board = canvasBoard(0.97, 0.49, 512);
    paintRecords(board, { best: { day: null, hour: null, once: null }, fresh: { day: false, hour: false, once: false } }, 'soft-clay');
    expect(board.said).not.toBe('\u0000');
  });
});
