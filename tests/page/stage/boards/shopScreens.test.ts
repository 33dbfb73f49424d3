import { beforeAll, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { ShopScreens, screenMounts } from '../../../../web/stage/boards/shopScreens';
import { installCanvas } from '../fixtures/canvasShim';

beforeAll(installCanvas);

const textureOf = (mesh: THREE.Mesh) => ((mesh.material as THREE.MeshBasicMaterial).map as THREE.Texture);

describe('shop screens', () => {
  it('puts one 404 board, search screen and banner, and a card on every feature table', () => {
    const screens = new ShopScreens();
    const trash: Array<{ dispose(): void }> = [];
    expect(screens.add('cone', trash)).toBeInstanceOf(THREE.Mesh);
    expect(screens.add('cone', trash)).toBeNull();
    expect(screens.add('kiosk', trash)).not.toBeNull();
    expect(screens.add('kiosk', trash)).toBeNull();
    expect(screens.add('banner', trash)).not.toBeNull();
    expect(screens.add('banner', trash)).toBeNull();
    expect(screens.add('feature-table', trash)).not.toBeNull();
    expect(screens.add('feature-table', trash)).not.toBeNull();
    expect(screens.add('rack', trash)).toBeNull();
  });

  it.each(Object.entries(screenMounts))('lays the %s screen on its face, out along the normal', (piece, mount) => {
    const mesh = new ShopScreens().add(piece, [])!;
    const normal = new THREE.Vector3(0, 0, 1).applyQuaternion(mesh.quaternion);
    const expected = new THREE.Vector3(-mount.dzdx, -mount.dzdy, 1).normalize();
    expect(normal.distanceTo(expected)).toBeLessThan(1e-6);
    const back = mesh.position.clone().addScaledVector(expected, -mount.out);
    expect(back.distanceTo(new THREE.Vector3(...mount.at))).toBeLessThan(1e-6);
  });

  it('redraws only when what it shows changed', () => {
    const screens = new ShopScreens();
    const kiosk = screens.add('kiosk', [])!;
    const banner = screens.add('banner', [])!;
    const cone = screens.add('cone', [])!;
    const versions = () => [textureOf(kiosk).version, textureOf(banner).version, textureOf(cone).version];
    const start = versions();
    screens.setSearch('linen', 3);
    screens.setOffer('20% off knitwear this weekend only');
    const once = versions();
    expect(once[0]).toBeGreaterThan(start[0]!);
    expect(once[1]).toBeGreaterThan(start[1]!);
    screens.setSearch('linen', 3);
    screens.setOffer('20% off knitwear this weekend only');
    expect(versions()).toEqual(once);
    // calm: no glitches, and the faces change only every 4.6 s
    screens.setBroken('/products/gone', 0);
    screens.tick(0.1, true);
    const drawn = textureOf(cone).version;
    screens.tick(0.1, true);
    expect(textureOf(cone).version).toBe(drawn);
    screens.tick(4.6, true);
    expect(textureOf(cone).version).toBeGreaterThan(drawn);
  });
});
