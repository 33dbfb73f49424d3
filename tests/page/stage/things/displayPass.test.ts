import * as THREE from 'three';
import { describe, expect, it, vi } from 'vitest';
import {
  addClickable, beginDisplays, buildingDisplays, clickables, displayLook, endDisplays, keepForDisposal, onDisplaysReset, onDisplayTick,
  onTodayData, oncePerPass, tickDisplays,
} from '../../../../web/stage/things/displayPass';
import type { TodayData } from '../../../../web/service/today-memory';

const info = () => ({ title: 't', sub: 's', rows: [] });

describe('the display pass', () => {
  it('collects updates, trash, ticks and clickables only while open', () => {
    endDisplays();
    const lost = vi.fn();
    onTodayData(lost);
    keepForDisposal({ dispose: lost });
    onDisplayTick(lost);
    addClickable({ root: new THREE.Group(), id: 'outside', info });
    expect(buildingDisplays()).toBe(false);

    beginDisplays('village');
    expect(buildingDisplays()).toBe(true);
    expect(displayLook()).toBe('village');
    const update = vi.fn();
    const disposable = { dispose: vi.fn() };
    const tick = vi.fn();
    onTodayData(update);
    keepForDisposal(disposable, null, undefined);
    onDisplayTick(tick);
    addClickable({ root: new THREE.Group(), id: 'sign', info });
    const pass = endDisplays();
    expect(buildingDisplays()).toBe(false);
    expect(pass.displays).toHaveLength(1);
    pass.displays[0]!.update({ visits: 3 } as TodayData);
    expect(update).toHaveBeenCalledWith({ visits: 3 });
    expect(pass.trash).toEqual([disposable]);
    // The pass's clickables and ticks stay in force after it closes, until the next pass.
    expect(clickables().map((c) => c.id)).toEqual(['sign']);
    tickDisplays(0.5, true);
    expect(tick).toHaveBeenCalledWith(0.5, true);
    expect(lost).not.toHaveBeenCalled();

    beginDisplays();
    expect(displayLook()).toBe('village');
    expect(clickables()).toEqual([]);
    tick.mockClear();
    tickDisplays(0.1, false);
    expect(tick).not.toHaveBeenCalled();
    endDisplays();
  });

  it('runs reset hooks at every pass, and each tick hook in turn past a failing one', () => {
    const order: string[] = [];
    let resets = 0;
    onDisplaysReset(() => resets++);
    beginDisplays('soft-clay');
    beginDisplays('soft-clay');
    expect(resets).toBe(2);
    onDisplayTick(() => {
      order.push('broken');
      throw new Error('broken');
    });
    onDisplayTick(() => order.push('next'));
    endDisplays();
    tickDisplays(1, false);
    expect(order).toEqual(['broken', 'next']);
  });

  it('makes a keyed value once per pass, and afresh outside one', () => {
    const make = vi.fn(() => ({}));
    beginDisplays('soft-clay');
    const a = oncePerPass('board:footfall', make);
    expect(oncePerPass('board:footfall', make)).toBe(a);
    endDisplays();
    expect(oncePerPass('board:footfall', make)).not.toBe(a);
    expect(make).toHaveBeenCalledTimes(2);
  });
});
